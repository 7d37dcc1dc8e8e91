/*
 * Runs one tip from text to removal: ReadFields takes the template's references, Awake turns the
 * label's object into its Text, and MyInit starts three tweens of equal length. The end of the
 * move triggers the removal. MyInit needs the label, so it must come after Awake.
 */
#include "gameplay/TipKuang.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void TipKuang::ReadFields(const FieldReader& f) {
    f.Read("tipKuangObj", tipKuangObj);
    f.Read("tipInfoTxt", tipInfoTxtObject);
    f.Read("targetPosY", targetPosY);
}

void TipKuang::Awake() {
    if (!tipInfoTxt && tipInfoTxtObject) tipInfoTxt = tipInfoTxtObject->GetComponent<Text>();
}

void TipKuang::MyInit(const std::string& tipInfo) {
    GameObject* box = tipKuangObj.Get();
    Text* label = tipInfoTxt.Get();
    if (!box || !label) {
        Debug::LogError("TipKuang: the template lacks its box or its text; tip not shown: " + tipInfo);
        return;
    }
    box->SetActive(true);
    label->text = tipInfo;
    // Image and label are faded separately, as each fade acts on one component.
    Tween::Fade(box->GetComponent<Image>(), 0, kAnimTime);
    Tween::Fade(label, 0, kAnimTime);
    // The fully faded box is removed on the next frame, so tips do not pile up under the layer.
    Tween::LocalMoveY(box, targetPosY, kAnimTime).OnComplete([this] {
        Invoke([this] { Destroy(&gameObject()); }, 0);
    });
}

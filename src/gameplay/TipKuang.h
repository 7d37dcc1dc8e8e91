// The tip box on a "TipKuangAnim" clone: shows one line of text, then rises to targetPosY and
// fades out over two seconds. The clone removes itself on the frame after the fade ends.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class TipKuang : public Component {
public:
    /// The box: carries the background image and is the object that moves.
    Ref<GameObject> tipKuangObj;
    Ref<Text> tipInfoTxt;
    /// Local y the box rises to, in its parent's UI units.
    float targetPosY = 500;

    void ReadFields(const FieldReader& f) override;
    void Awake() override;

    /// Fills in the text and starts the rise and the fades; once per clone.
    void MyInit(const std::string& tipInfo);

private:
    static constexpr float kAnimTime = 2.0f;
    /// The label's object as the template names it; its Text is looked up on creation, when every
    /// component of the clone exists (while fields are read, the child's Text is not attached yet).
    Ref<GameObject> tipInfoTxtObject;
};

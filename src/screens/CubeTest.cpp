/*
 * Polls two keys each frame and acts on the object cubeObj refers to; while that reference is
 * empty, both keys do nothing.
 */
#include "screens/CubeTest.h"

#include "platform/assets/FieldReader.h"
#include "platform/input/Input.h"
#include "screens/MyTest.h"

void CubeTest::ReadFields(const FieldReader& f) { f.Read("cubeObj", cubeObj); }

void CubeTest::Update() {
    GameObject* cube = cubeObj.Get();
    if (!cube) return;
    if (Input::GetKeyDown(KeyCode::Z)) {
        cube->SetActive(true);
        cube->AddComponent<MyTest>();
    }
    if (Input::GetKeyDown(KeyCode::X)) cube->SetActive(false);
}

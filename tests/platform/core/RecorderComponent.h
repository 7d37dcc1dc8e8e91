// A test component that writes every lifecycle step it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/FieldReader.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

struct Journal {
    // The list is a function-local static, one for the whole program, so lines survive from test
    // to test until Clear is called.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Clear() { Lines().clear(); }
};

class Recorder : public Component {
public:
    std::string label = "r";
    Ref<GameObject> target;
    int updates = 0;
    std::function<void(Recorder&)> onUpdate;

    void ReadFields(const FieldReader& f) override {
        f.Read("label", label);
        f.Read("target", target);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        // Called after the line is noted, so whatever the callback causes is journaled behind this
        // component's own Update.
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The label is read when the step runs; changing it affects later lines only.
    void Note(const char* step) { Journal::Lines().push_back(label + "." + step); }
};

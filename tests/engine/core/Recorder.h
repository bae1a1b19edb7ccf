/*
 * Each hook override hands its own name to Note, which appends "id:hook" to the caller's log, so
 * recorders sharing one log leave a single ordered transcript such as "a:Awake", "b:Awake".
 */
#pragma once
// A behaviour that writes every hook it gets into a shared log, for lifecycle stories.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <string>
#include <vector>

using HookLog = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    Recorder(HookLog& log, std::string id) : m_Log(log), m_Id(std::move(id)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_Log.push_back(m_Id + ":" + hook); }
    // A reference, so the log must outlive the recorder, including its last OnDestroy.
    HookLog& m_Log;
    std::string m_Id;
};

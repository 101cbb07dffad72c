#pragma once

class AppState;
class ModelContext;
class SettingsStore;
class TaskIndex;

// What the matrix's section and its task editor work with, handed on from ViewServices or a test.
struct MatrixCollaborators {
    ModelContext &context;
    AppState &appState;
    const SettingsStore &settings;
    TaskIndex &taskIndex;
};

/*
 * Holds the controllers of the Tasks section as plain members and hands them to QML through
 * constant properties. They are built together with this object and destroyed with it, so a
 * pointer from a getter is good for as long as this object lives. They meet through the services
 * passed to the constructor and, apart from the date detector, are given nothing of each other.
 */
#pragma once

#include "app/tasks/capturetextcontroller.h"
#include "app/tasks/filtereditorcontroller.h"
#include "app/tasks/filtermenucontroller.h"
#include "app/tasks/quickaddbarcontroller.h"
#include "app/tasks/recoverycontroller.h"
#include "app/tasks/tasklistcontroller.h"
#include "app/tasks/taskrowcommands.h"
#include "app/tasks/templatescontroller.h"
#include "app/tasks/trayquickaddcontroller.h"
#include "platform/datedetection/englishdatedetector.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class TaskIndex;
class SettingsStore;
class ThemeManager;

// The controllers of the Tasks section's middle column, made once and shared by every window:
// the list with its board, the quick-add bar, the commands of a row, the templates, the day's
// recovery, the saved-filter editor with the header's filter control, and "Add from Text"; and the
// tray panel's quick-add field.
class TaskViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The task views are made by the application")
    Q_PROPERTY(TaskListController *list READ list CONSTANT)
    Q_PROPERTY(QuickAddBarController *quickAdd READ quickAdd CONSTANT)
    Q_PROPERTY(TaskRowCommands *rows READ rows CONSTANT)
    Q_PROPERTY(RecoveryController *recovery READ recovery CONSTANT)
    Q_PROPERTY(TemplatesController *templates READ templates CONSTANT)
    Q_PROPERTY(FilterEditorController *filterEditor READ filterEditor CONSTANT)
    Q_PROPERTY(FilterMenuController *filterMenu READ filterMenu CONSTANT)
    Q_PROPERTY(CaptureTextController *capture READ capture CONSTANT)
    Q_PROPERTY(TrayQuickAddController *trayQuickAdd READ trayQuickAdd CONSTANT)
public:
    // The services come in as references and must outlive this object: TaskRowCommands, for one,
    // keeps the references it is given.
    TaskViews(ModelContext &context, TaskIndex &index, AppState &appState, SettingsStore &settings, ThemeManager &theme,
              TimerSource &timers, QObject *parent = nullptr);

    // The getters return the addresses of members, so callers must not delete the result. The
    // address stays the same for the object's life, which the CONSTANT properties rely on.
    [[nodiscard]] TaskListController *list() { return &m_list; }
    [[nodiscard]] QuickAddBarController *quickAdd() { return &m_quickAdd; }
    [[nodiscard]] TaskRowCommands *rows() { return &m_rows; }
    [[nodiscard]] RecoveryController *recovery() { return &m_recovery; }
    [[nodiscard]] TemplatesController *templates() { return &m_templates; }
    [[nodiscard]] FilterEditorController *filterEditor() { return &m_filterEditor; }
    [[nodiscard]] FilterMenuController *filterMenu() { return &m_filterMenu; }
    [[nodiscard]] CaptureTextController *capture() { return &m_capture; }
    [[nodiscard]] TrayQuickAddController *trayQuickAdd() { return &m_trayQuickAdd; }

private:
    // Must stay above m_capture, which receives a reference to it. Members are built in the order
    // of declaration and destroyed in reverse, so the detector is there before m_capture and
    // outlasts it.
    EnglishDateDetector m_dateDetector;
    TaskListController m_list;
    QuickAddBarController m_quickAdd;
    TaskRowCommands m_rows;
    RecoveryController m_recovery;
    TemplatesController m_templates;
    FilterEditorController m_filterEditor;
    FilterMenuController m_filterMenu;
    CaptureTextController m_capture;
    TrayQuickAddController m_trayQuickAdd;
};

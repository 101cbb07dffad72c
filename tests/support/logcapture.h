#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

// Collects what is logged to one category while it lives, instead of printing it. One at a time.
class LogCapture {
public:
    explicit LogCapture(const char *category);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] static bool contains(QtMsgType type, const QString &text);
    [[nodiscard]] static bool isEmpty() { return s_lines.empty(); }
    [[nodiscard]] static const std::vector<std::pair<QtMsgType, QString>> &lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    static inline const char *s_category = nullptr;
    static inline std::vector<std::pair<QtMsgType, QString>> s_lines;
    QtMessageHandler m_previous;
};

#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of the last step's summary of what the picked use cases set up.
struct OnboardingSummaryLine {
    Q_GADGET
    QML_VALUE_TYPE(onboardingSummaryLine)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString text MEMBER text)
public:
    QString icon;
    QString text;

    friend bool operator==(const OnboardingSummaryLine &, const OnboardingSummaryLine &) = default;
};

#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One dated commitment found in the pasted text, as its row offers it.
struct CaptureProposalRow {
    Q_GADGET
    QML_VALUE_TYPE(captureProposalRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dateLabel MEMBER dateLabel)
    Q_PROPERTY(bool chosen MEMBER chosen)
    Q_PROPERTY(QString checkLabel MEMBER checkLabel)
public:
    QString id;
    QString title;
    QString dateLabel;
    // Added with the others when the sheet's button is pressed.
    bool chosen = false;
    // What the check box says to a screen reader: what toggling it does.
    QString checkLabel;

    friend bool operator==(const CaptureProposalRow &, const CaptureProposalRow &) = default;
};

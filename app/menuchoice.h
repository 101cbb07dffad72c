#pragma once

#include "app/qmlvaluelist.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One entry of a menu or picker, the value every list of choices hands QML: what the entry says
// and shows, whether it is the current choice, and the value that choosing it hands back to C++
// (a level, a count, a record). QML reads the fields and passes `value` to the controller's
// invokable; it never decides which entry is current.
struct MenuChoice {
    Q_GADGET
    QML_VALUE_TYPE(menuChoice)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)
    Q_PROPERTY(bool dividerBefore MEMBER dividerBefore)
    Q_PROPERTY(QString toolTip MEMBER toolTip)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QString accessibleDescription MEMBER accessibleDescription)
    Q_PROPERTY(QVariant value MEMBER value)
public:
    QString label;
    // A second line under the label, empty for none.
    QString detail;
    QString symbol;
    // The entry's own colour (a list's), invalid for none.
    QColor color;
    // The current choice, or a chosen one where several can be (a task's tags).
    bool isCurrent = false;
    // A separator comes before the entry in its menu.
    bool dividerBefore = false;
    // What a hover and a screen reader tell about the entry where the label alone is not enough
    // (whether choosing it adds or removes); empty to use the label.
    QString toolTip;
    QString accessibleName;
    QString accessibleDescription;
    QVariant value;

    MenuChoice() = default;
    explicit MenuChoice(QString label, QVariant value = {})
        : label(std::move(label))
        , value(std::move(value))
    {
    }

    // Setters that chain, so that each entry is written in one expression.
    MenuChoice &withDetail(QString newDetail)
    {
        detail = std::move(newDetail);
        return *this;
    }
    MenuChoice &withSymbol(QString newSymbol)
    {
        symbol = std::move(newSymbol);
        return *this;
    }
    MenuChoice &withColor(const QColor &newColor)
    {
        color = newColor;
        return *this;
    }
    MenuChoice &markedCurrent(bool current)
    {
        isCurrent = current;
        return *this;
    }
    MenuChoice &withDividerBefore(bool divider)
    {
        dividerBefore = divider;
        return *this;
    }
    MenuChoice &withToolTip(QString newToolTip)
    {
        toolTip = std::move(newToolTip);
        return *this;
    }
    MenuChoice &withAccessibleName(QString name, QString description = {})
    {
        accessibleName = std::move(name);
        accessibleDescription = std::move(description);
        return *this;
    }

    // The choices as a QML list.
    [[nodiscard]] static QVariantList list(const QList<MenuChoice> &choices) { return qmlValueList(choices); }

    friend bool operator==(const MenuChoice &, const MenuChoice &) = default;
};

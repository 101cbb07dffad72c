#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The cards of the sharing section: incoming invitations and partners, each row with its own
// controller. A card keeps its controller while its key stays, so a refresh that lists the same
// pair again leaves a request under way and its message alone.
class PartnerCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Privacy & Sharing tab fills it")

public:
    enum class Kind { Invitation, Partner };
    Q_ENUM(Kind)
    enum PartnerCardRole { KindRole = Qt::UserRole + 1, CardRole };
    Q_ENUM(PartnerCardRole)

    struct Card {
        QString key;
        Kind kind;
        QObject *controller;
    };

    using QAbstractListModel::QAbstractListModel;

    // The controller of the card with this key and kind, if the model holds one.
    [[nodiscard]] QObject *find(const QString &key, Kind kind) const;
    // Takes the new cards, adopting their controllers; controllers that are no longer listed go.
    void setCards(const QList<Card> &cards);
    [[nodiscard]] const QList<Card> &cards() const { return m_cards; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Card> m_cards;
};

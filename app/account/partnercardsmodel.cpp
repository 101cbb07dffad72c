/*
 * A flat list model that owns the card controllers and exposes each row's kind and controller. The
 * caller looks up existing controllers with find(), reuses or creates them, and hands the complete
 * list to setCards(), which adopts new ones and disposes of those left out.
 */
#include "app/account/partnercardsmodel.h"

// Key and kind must both match; null tells the caller to create a controller.
QObject *PartnerCardsModel::find(const QString &key, Kind kind) const
{
    for (const Card &card : m_cards) {
        if (card.key == key && card.kind == kind)
            return card.controller;
    }
    return nullptr;
}

void PartnerCardsModel::setCards(const QList<Card> &cards)
{
    // Rows count as the same when they hold the same controllers in the same order; the reset is
    // then skipped and views keep their delegates.
    const auto sameRows = [&] {
        if (cards.size() != m_cards.size())
            return false;
        for (qsizetype i = 0; i < cards.size(); ++i) {
            if (cards[i].controller != m_cards[i].controller)
                return false;
        }
        return true;
    };
    for (const Card &card : cards)
        card.controller->setParent(this);
    if (sameRows())
        return;
    // Collected before m_cards is overwritten, since the old list is the only record of the
    // dropped controllers.
    QList<QObject *> gone;
    for (const Card &old : std::as_const(m_cards)) {
        const bool kept = std::any_of(cards.cbegin(), cards.cend(),
                                      [&](const Card &card) { return card.controller == old.controller; });
        if (!kept)
            gone.append(old.controller);
    }
    // Cards are few; a new set of rows is one reset, with the kept controllers in their new rows.
    beginResetModel();
    m_cards = cards;
    endResetModel();
    // Deletion waits until the reset is over and control is back in the event loop, so a
    // controller whose own call led here isn't destroyed under it.
    for (QObject *controller : gone)
        controller->deleteLater();
}

int PartnerCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant PartnerCardsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and rows out of range, which makes the at() below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card &card = m_cards.at(index.row());
    switch (role) {
    case KindRole:
        return int(card.kind);
    case CardRole:
        return QVariant::fromValue(card.controller);
    default:
        return {};
    }
}

QHash<int, QByteArray> PartnerCardsModel::roleNames() const
{
    return { { KindRole, "kind" }, { CardRole, "card" } };
}

#pragma once

#include "app/detail/attachmenttokens.h"
#include "app/detail/tasksection.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The attachments section: one row per stored token of the shown task, in stored order, with
// what the token leads to now; attaching chosen files, opening one with the desktop's default
// application and removing one. Only a file this install attached, still the same regular,
// non-executable file, is ever opened.
class AttachmentsController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// AttachmentRow values, in stored order.
    Q_PROPERTY(QVariantList items READ items NOTIFY taskEdited)
    Q_PROPERTY(int count READ count NOTIFY taskEdited)

public:
    struct Item {
        QString id;
        QString base64;
        AttachmentTokens::File file;
        QString name;
        QString sizeLabel;
        QString icon;
        bool isStale = true;
        [[nodiscard]] bool hasFile() const
        {
            return !file.path.isEmpty() && file.state != AttachmentTokens::File::State::Unsafe;
        }
    };
    using Opener = std::function<bool(const QUrl &)>;

    AttachmentsController(ModelContext &context, const AttachmentTokens &tokens, QObject *parent = nullptr);

    // How a file is opened; the desktop's default application unless a test says otherwise.
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    [[nodiscard]] QList<Item> resolvedItems() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] static QString symbolFor(const QString &path);

    // Attaches the files that can be; returns how many were.
    Q_INVOKABLE int attach(const QList<QUrl> &files);
    // Opens the row's file when it may be; false otherwise.
    Q_INVOKABLE bool open(int row);
    Q_INVOKABLE void remove(int row);

private:
    [[nodiscard]] Item resolve(const QString &base64, int index) const;

    const AttachmentTokens &m_tokens;
    Opener m_opener;
};

/*
 * Turns the shown task's stored attachment tokens into rows for the view, and edits that stored
 * list. The list of Base64 strings lives on the task; resolvedItems() rebuilds the items from it
 * on each call, so a row number is a position in the list as it is now. Data flows from a stored
 * string through AttachmentTokens::resolve() into an Item, and from there into an AttachmentRow.
 * attach() and remove() write the list back, stamp the modification time and log an edit.
 */
#include "app/detail/attachmentscontroller.h"

#include "app/detail/attachmentrow.h"
#include "app/qmlvaluelist.h"
#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "platform/clock.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

using namespace Qt::StringLiterals;

namespace {
// Tokens begin with the same JSON text, so in a row's id it is the index in front of this prefix
// that keeps rows apart.
constexpr qsizetype idPrefixLength = 24;

bool inheritsAny(const QMimeType &type, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&type](const char *name) { return type.inherits(QString::fromLatin1(name)); });
}
} // namespace

// The tokens object is held by reference and must outlive this controller.
AttachmentsController::AttachmentsController(ModelContext &context, const AttachmentTokens &tokens, QObject *parent)
    : TaskSection(context, parent)
    , m_tokens(tokens)
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

QString AttachmentsController::symbolFor(const QString &path)
{
    // The extension alone decides, as names like README would otherwise count as text.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return u"doc"_s;
    // Only a made-up name with the same suffix is looked up, so the file is not read and need not
    // exist: "notes.txt" is looked up as "file.txt".
    const QMimeType type = QMimeDatabase().mimeTypeForFile(u"file."_s + suffix, QMimeDatabase::MatchExtension);
    // An unknown suffix yields the default type, application/octet-stream, which says nothing
    // about the content.
    if (!type.isValid() || type.isDefault())
        return u"doc"_s;
    const QString name = type.name();
    if (name.startsWith(u"image/"))
        return u"photo"_s;
    if (name.startsWith(u"video/"))
        return u"film"_s;
    if (name.startsWith(u"audio/"))
        return u"waveform"_s;
    if (inheritsAny(type, { "application/pdf" }))
        return u"doc.richtext"_s;
    if (inheritsAny(type,
                    { "application/x-archive", "application/zip", "application/x-tar", "application/gzip",
                      "application/x-compressed-tar", "application/x-7z-compressed", "application/x-rar",
                      "application/x-bzip", "application/x-xz" }))
        return u"archivebox"_s;
    if (inheritsAny(type,
                    { "text/x-csrc", "text/x-c++src", "text/x-chdr", "text/x-python", "text/x-java",
                      "application/x-shellscript", "application/javascript", "text/x-go", "text/rust", "text/x-ruby",
                      "application/x-php", "text/html", "application/json", "text/css" }))
        return u"chevron.left.forwardslash.chevron.right"_s;
    if (inheritsAny(type,
                    { "application/vnd.oasis.opendocument.spreadsheet", "application/vnd.ms-excel",
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "text/csv" }))
        return u"tablecells"_s;
    if (inheritsAny(type,
                    { "application/vnd.oasis.opendocument.presentation", "application/vnd.ms-powerpoint",
                      "application/vnd.openxmlformats-officedocument.presentationml.presentation" }))
        return u"rectangle.on.rectangle"_s;
    // Tested last because inherits() follows parent types: CSV and many source code types descend
    // from text/plain and would end up here.
    if (inheritsAny(type, { "text/plain" }))
        return u"doc.text"_s;
    return u"doc"_s;
}

// Starts from the warning icon and the stale default, which the early returns leave in place. An
// Unsafe entry does carry a path, but its name is withheld here and hasFile() is false for it.
AttachmentsController::Item AttachmentsController::resolve(const QString &base64, int index) const
{
    using State = AttachmentTokens::File::State;
    Item item;
    item.id = QString::number(index) + u'-' + base64.left(idPrefixLength);
    item.base64 = base64;
    item.file = m_tokens.resolve(base64);
    item.icon = u"exclamationmark.triangle"_s;
    switch (item.file.state) {
    case State::Undecodable:
        item.name = tr("Unknown file");
        return item;
    case State::Foreign:
    case State::Unsafe:
        item.name = tr("Missing file");
        return item;
    case State::Gone:
    case State::Changed:
    case State::Present:
        break;
    }
    item.name = QFileInfo(item.file.path).fileName();
    item.icon = symbolFor(item.file.path);
    // Gone leaves the size unset, so its label stays empty. With one decimal and SI units, 1500
    // bytes reads "1.5 kB" in an English locale.
    if (item.file.size)
        item.sizeLabel = QLocale().formattedDataSize(*item.file.size, 1, QLocale::DataSizeSIFormat);
    // Both Gone and Changed count as stale; open() still accepts Changed but refuses Gone.
    item.isStale = item.file.state != State::Present;
    return item;
}

// Each call checks every stored token against the disk again, so the states are current but the
// call is not free. Without a task the list is empty.
QList<AttachmentsController::Item> AttachmentsController::resolvedItems() const
{
    QList<Item> resolved;
    if (!task())
        return resolved;
    const QStringList stored = task()->attachmentPaths();
    for (int i = 0; i < stored.size(); ++i)
        resolved.append(resolve(stored.at(i), i));
    return resolved;
}

QVariantList AttachmentsController::items() const
{
    QList<AttachmentRow> rows;
    for (const Item &item : resolvedItems()) {
        QString subtitle;
        // Tested before isStale, since an item that returned early from resolve() still has
        // isStale at its default of true and would otherwise be described as moved.
        if (!item.hasFile())
            subtitle = tr("File can't be found — it may have moved or been deleted.");
        else if (item.isStale)
            subtitle = tr("Original moved — opening may fail.")
                + (item.sizeLabel.isEmpty() ? QString() : u" · "_s + item.sizeLabel);
        else
            subtitle = item.sizeLabel;
        rows.append({
            .id = item.id,
            .name = item.name,
            .sizeLabel = item.sizeLabel,
            .icon = item.icon,
            .isStale = item.isStale,
            .hasFile = item.hasFile(),
            .subtitle = subtitle,
            .tooltip = item.hasFile() ? tr("Open “%1”").arg(item.name) : tr("The original file is unavailable"),
        });
    }
    return qmlValueList(rows);
}

// Counts stored tokens without resolving them, so entries that lead to no file are included and
// the number matches the rows of items().
int AttachmentsController::count() const
{
    return task() ? int(task()->attachmentPaths().size()) : 0;
}

int AttachmentsController::attach(const QList<QUrl> &files)
{
    TaskItem *t = task();
    if (!t)
        return 0;
    QStringList names;
    for (const QUrl &url : files) {
        // A URL that isn't a local file, or a file that create() refuses, is skipped without
        // stopping the rest.
        const std::optional<QString> token = url.isLocalFile() ? m_tokens.create(url.toLocalFile()) : std::nullopt;
        if (!token)
            continue;
        t->setAttachmentPaths(t->attachmentPaths() << *token);
        names.append(QFileInfo(url.toLocalFile()).fileName());
    }
    // When nothing was attached, the modification time and the activity log stay untouched.
    if (names.isEmpty())
        return 0;
    t->setModifiedAt(Clock::now());
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited, u"attached "_s + names.join(u", "_s), context());
    return int(names.size());
}

// Resolves again at the moment of opening, so a file replaced or deleted since the rows were built
// is refused by canOpen(). Otherwise the result is whatever the opener returns.
bool AttachmentsController::open(int row)
{
    const QList<Item> resolved = resolvedItems();
    if (row < 0 || row >= resolved.size() || !resolved.at(row).file.canOpen())
        return false;
    return m_opener(QUrl::fromLocalFile(resolved.at(row).file.path));
}

void AttachmentsController::remove(int row)
{
    TaskItem *t = task();
    const QList<Item> resolved = resolvedItems();
    if (!t || row < 0 || row >= resolved.size())
        return;
    // Points into the resolved copy, not the task's list, so the name is still there for the log
    // entry after the token has gone.
    const Item &item = resolved.at(row);
    QStringList stored = t->attachmentPaths();
    // Removes every equal token: attaching one unchanged file twice stores the same text twice,
    // and both rows then disappear together.
    stored.removeAll(item.base64);
    t->setAttachmentPaths(stored);
    t->setModifiedAt(Clock::now());
    ActivityLogger::logTask(*t, ActivityLogger::Action::edited, u"removed attachment “"_s + item.name + u"”"_s,
                            context());
}

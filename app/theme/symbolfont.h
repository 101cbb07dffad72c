#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Makes the symbol font available to the views and turns symbol names into its glyphs, which the
// SymbolIcon item shows, and into the words a listener hears.
class SymbolFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SymbolFont is made by the application")
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    // Registers the font file with the application once per process.
    explicit SymbolFont(QObject *parent = nullptr);

    [[nodiscard]] QString fontFamily() const;
    // The glyph of a symbol name; the neutral glyph for a name the catalogue lacks.
    [[nodiscard]] Q_INVOKABLE QString glyph(const QString &name) const;
    // "Brain" for "brain.head.profile".
    [[nodiscard]] Q_INVOKABLE static QString spokenName(const QString &name);
};

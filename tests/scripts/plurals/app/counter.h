/*
 * Declares counted texts in a QObject and in a struct that gets tr() from a macro.
 */
#pragma once

class Counter : public QObject {
    Q_OBJECT
public:
    QString tasks(int n) const;
    QString days(int n) const { return tr("%n day(s)", nullptr, n); }
};

struct Tally {
    Q_DECLARE_TR_FUNCTIONS(Tally)
public:
    QString items(int n) const { return tr("%n item(s)", nullptr, n); }
};

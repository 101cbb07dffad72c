#pragma once

class Counter : public QObject {
    Q_OBJECT
public:
    QString tasks(int n) const;
    QString days(int n) const { return tr("%n day(s)", nullptr, n); }
};

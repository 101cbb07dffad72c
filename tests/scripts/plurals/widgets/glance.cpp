// Builds counted texts, one with tr() and one with Counter::tr().
QString Glance::minutes(int n) const
{
    return tr("%n minute(s)", nullptr, n);
}

QString Glance::tasks(int n) const
{
    return Counter::tr("%n task(s)", nullptr, n);
}

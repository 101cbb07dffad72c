// Translates a counted text under a context named in the call.
QString Dates::seconds(int n)
{
    return QCoreApplication::translate("Dates", "%n second(s)", nullptr, n);
}

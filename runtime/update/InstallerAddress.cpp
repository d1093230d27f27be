/*
 * Sorts installer text into product page, refused or accepted, running its tests in a fixed order
 * so that the first test that fails names the reason.
 */
#include "runtime/update/InstallerAddress.h"

namespace {

InstallerAddress refused(const QString& reason)
{
    InstallerAddress address;
    address.kind = InstallerAddress::Kind::Refused;
    address.reason = reason;
    return address;
}

}  // namespace

InstallerAddress judgeInstallerAddress(const QString& text, const QString& updateHost)
{
    // Text without any slash, such as an empty text or a bare word, means there is no installer
    // address at all, not a refusal.
    if (!text.contains(QLatin1Char('/')))
        return InstallerAddress{};

    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return refused(QStringLiteral("it is not a web address"));
    if (url.scheme() != QLatin1String("https"))
        return refused(QStringLiteral("it is not an https address"));
    // An empty update host refuses every address.
    if (updateHost.isEmpty() || url.host().compare(updateHost, Qt::CaseInsensitive) != 0)
        return refused(QStringLiteral("it is not on the update site ") + updateHost);
    if (!url.userInfo().isEmpty())
        return refused(QStringLiteral("it carries a user name or password"));

    InstallerAddress address;
    address.kind = InstallerAddress::Kind::Accepted;
    address.url = url;
    return address;
}

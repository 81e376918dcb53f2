/*
 * Decides mainly by scheme whether a target may be opened. It adds a missing scheme, refuses
 * control characters, then takes mail and ed2k addresses on their scheme alone, while web and file
 * transfer addresses must also parse with a host. A refusal returns an empty string.
 */
#include "core/controls/OpenableLink.h"

#include <QUrl>
#include <algorithm>
#include <array>

namespace {

// Schemes whose addresses name a host; without one, some handlers read the rest as a local path.
constexpr std::array<QLatin1StringView, 3> kHostSchemes{QLatin1StringView("http"), QLatin1StringView("https"),
                                                        QLatin1StringView("ftp")};
constexpr std::array<QLatin1StringView, 2> kOtherSchemes{QLatin1StringView("mailto"),
                                                         QLatin1StringView("ed2k")};

bool Contains(const auto& schemes, QStringView scheme) {
    return std::any_of(schemes.begin(), schemes.end(), [scheme](QLatin1StringView known) {
        return scheme.compare(known, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString OpenableLink(const QString& target) {
    QString address = target.trimmed();
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("http://"));
    else if (address.startsWith(QLatin1String("ftp."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("ftp://"));

    // Trimming has already taken line breaks and tabs off both ends, so this catches those inside
    // the address.
    if (std::any_of(address.cbegin(), address.cend(),
                    [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; }))
        return QString();
    const qsizetype colon = address.indexOf(u':');
    // Covers a missing colon (-1) as well as an empty scheme (0).
    if (colon <= 0)
        return QString();
    const QStringView scheme = QStringView(address).left(colon);
    if (Contains(kOtherSchemes, scheme))
        return address;
    if (!Contains(kHostSchemes, scheme))
        return QString();
    // "http:name" passes the scheme test but has no host, so it is refused here.
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty() ? address : QString();
}

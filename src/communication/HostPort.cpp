/*
 * Splits a typed server field into host and port, keeping the whole trimmed text as host when the
 * port is unusable.
 */
#include "communication/HostPort.h"

namespace tervix {

HostPort HostPort::fromField(const QString& field, int defaultPort)
{
    HostPort s;
    s.host = field.trimmed();
    s.port = defaultPort;
    QString host = s.host;
    QString port;
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close > 0) {
            // For "[::1]:587" the bracket closes at index 4, so port is "587" and host "::1".
            if (host.mid(close + 1).startsWith(u':'))
                port = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (host.count(u':') == 1) {
        // Just one colon means host:port; a bare IPv6 address such as ::1 has more and stays
        // whole.
        port = host.section(u':', 1);
        host = host.section(u':', 0, 0);
    }
    if (port.isEmpty()) {
        s.host = host;
        return s;
    }
    bool ok = false;
    const int n = port.toInt(&ok);
    if (ok && n >= 1 && n <= 65535 && !port.startsWith(u'+')) {
        s.host = host;
        s.port = n;
    }
    return s;
}

} // namespace tervix

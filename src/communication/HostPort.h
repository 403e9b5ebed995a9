#pragma once

#include <QString>

namespace tervix {

// A server named in a settings field: "host", "host:port" or "[v6]:port".
struct HostPort
{
    QString host;
    int port = 0;

    // A field without a port gets `defaultPort`. A port that is not a number from 1 to 65535
    // leaves the whole text as the host, so the connection fails and says so.
    static HostPort fromField(const QString& field, int defaultPort);
};

} // namespace tervix

#include "support/TestPaths.h"

namespace TestPaths
{
QString PeerDir()
{
    return QStringLiteral(TALLIMAR_PEER_DIR);
}
QString SourceDir()
{
    return QStringLiteral(TALLIMAR_SOURCE_DIR);
}
QString RegisterSimulator()
{
    return QStringLiteral(TALLIMAR_REGISTER_SIM);
}
QString FetchTool()
{
    return QStringLiteral(TALLIMAR_FETCH_TOOL);
}
QString CliTool()
{
    return QStringLiteral(TALLIMAR_CLI_TOOL);
}
} // namespace TestPaths

#pragma once

#include <QString>

// Where the tests find their data and the programs they start.
namespace TestPaths
{
// The independent test suites beside the repository (http-state, charsets).
QString PeerDir();
QString SourceDir();
QString RegisterSimulator();
QString FetchTool();
QString CliTool();
} // namespace TestPaths

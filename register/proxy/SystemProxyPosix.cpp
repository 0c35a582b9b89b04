#include "register/proxy/ProxyVariables.h"
#include "register/proxy/SystemProxy.h"

ProxyChoice SystemProxyChoice()
{
    return VariablesProxyChoice([](const char *name) { return qEnvironmentVariable(name); });
}

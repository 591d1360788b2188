#include "adfilter/StartupCheck.h"

#include "adfilter/OnlineAdList.h"
#include "adfilter/VersionCheck.h"

StartupCheckResult RunStartupCheck(Workspace &workspace)
{
    StartupCheckResult result;
    LoadOnlineAdList(workspace);
    result.adVersionLabel = adListVersionLabel(workspace);
    result.newVersion = CheckNewVersion(result.latest, result.notes);
    return result;
}

/*
 * Loads the rule list first so the label reflects it, then checks for a newer release, with both
 * steps sharing one stop request.
 */
#include "adfilter/StartupCheck.h"

#include "adfilter/OnlineAdList.h"
#include "adfilter/ReleaseCheck.h"

StartupCheckResult RunStartupCheck(Workspace &workspace, const std::stop_token &stop)
{
    StartupCheckResult result;
    LoadOnlineAdList(workspace, stop);
    result.adVersionLabel = adListVersionLabel(workspace);
    result.newVersion = CheckNewVersion(result.latest, result.notes, workspace.settings, stop);
    return result;
}

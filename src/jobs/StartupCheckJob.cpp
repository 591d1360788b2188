/*
 * Loads the online rule list into a throwaway workspace built from the given settings, then checks
 * for a newer release.
 */
#include "jobs/StartupCheckJob.h"

#include "adfilter/OnlineAdList.h"
#include "adfilter/ReleaseCheck.h"
#include "core/Workspace.h"

StartupCheckResult runStartupCheck(const SettingsFile &settings, const std::stop_token &stop)
{
    Workspace scratch;
    scratch.settings = settings;
    StartupCheckResult result;
    LoadOnlineAdList(scratch, stop);
    result.adVersionLabel = adListVersionLabel(scratch);
    result.onlineAdList = std::move(scratch.onlineAdList);
    result.newVersion = CheckNewVersion(result.latest, result.notes, settings, stop);
    // Checked once, after both fetches; a stopped run keeps what they filled in, only marked
    // Cancelled.
    if (stop.stop_requested())
        result.status = JobStatus::Cancelled;
    return result;
}

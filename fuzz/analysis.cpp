// The heading analysis and the normaliser on the lines of a text, under each volume mode and
// chapter rule.

#include "FuzzInput.h"
#include "analysis/AnalyseJuanZhang.h"
#include "text/TextDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    Workspace workspace;
    workspace.settings = SettingsFile(QStringLiteral("/nonexistent/Quirn.ini"));
    workspace.Parm.TXTPram.juan.Enadble = input.choice() % 4;
    static const ZMode rules[]{ZMode::isStr, ZMode::isNum, ZMode::isLine};
    workspace.Parm.TXTPram.zhang.Types = rules[(input.choice() / 4) % 3];
    workspace.TxtLines = splitLines(decodeText(input.rest(), LoadMode::UTF8));
    NullStatusView view;
    AnalyseJuanZhang(workspace, view);
    return 0;
}

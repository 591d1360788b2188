/*
 * Translates between the panel's texts and the TJuan and TZhang rules. getRuleParm restores blank
 * digit fields, trims the texts and parses the numbers, and rulePanelTexts prints the rules back
 * as panel strings. The drop-down indexes map to ZMode through the pair of switches, and
 * volumeFieldsEnabled says which volume fields a volume mode uses.
 */
#include "core/RulePanel.h"

#include <array>

namespace {

// Only code points up to U+0020, spaces and control characters, are stripped, so a full-width
// space U+3000 stays where QString::trimmed would remove it.
QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// Fields hold digits only (the panel refuses anything else), but a value too large for an
// int must not turn into a negative rule.
int digitsValue(const QString &text, int fallback)
{
    bool ok = false;
    const int value = trimmed(text).toInt(&ok);
    // "12" gives 12, while "-3" or "99999999999", which is too large for an int so ok is false,
    // give the fallback.
    return ok && value >= 0 ? value : fallback;
}

} // namespace

ZMode zModeForChapterMode(int index)
{
    switch (index) {
    case 1: return ZMode::isNum;
    case 2: return ZMode::isLine;
    // Any index other than 1 or 2, negative ones too, selects the text rule.
    default: return ZMode::isStr;
    }
}

int chapterModeForZMode(ZMode kind)
{
    switch (kind) {
    case ZMode::isNum: return 1;
    case ZMode::isLine: return 2;
    default: return 0;
    }
}

VolumeFieldsEnabled volumeFieldsEnabled(int volumeMode)
{
    switch (volumeMode) {
    case 1: return {false, false, false, false};
    case 2: return {true, true, false, false};
    case 3: return {false, false, false, true};
    // Mode 0 and any unknown mode enable all four fields.
    default: return {true, true, true, true};
    }
}

bool restoreDigitDefaults(RulePanelTexts &panel)
{
    const RulePanelTexts defaults;
    const std::array fields{&RulePanelTexts::J50,        &RulePanelTexts::Jlength,   &RulePanelTexts::Zlength,
                            &RulePanelTexts::ItemLength, &RulePanelTexts::NumLength, &RulePanelTexts::NumEndLendth};
    bool changed = false;
    // The loop walks the six digit fields through member pointers; text fields such as Jone or
    // NumText may stay blank, and a field holding only spaces counts as blank.
    for (QString RulePanelTexts::*field : fields) {
        if (trimmed(panel.*field).isEmpty()) {
            panel.*field = defaults.*field;
            changed = true;
        }
    }
    return changed;
}

void getRuleParm(RulePanelTexts &panel, TTXTPram &rules)
{
    restoreDigitDefaults(panel);
    const RulePanelTexts defaults;
    TJuan &juan = rules.juan;
    TZhang &zhang = rules.zhang;
    juan.Jone = trimmed(panel.Jone);
    juan.Jend = trimmed(panel.Jend);
    // Each digits field gets its default in two ways: a blank one was restored above, and a value
    // that is not a non-negative int is replaced here, so "abc" in Jlength becomes 25.
    juan.Jlength = digitsValue(panel.Jlength, defaults.Jlength.toInt());
    juan.J50 = digitsValue(panel.J50, defaults.J50.toInt());
    zhang.Zone = trimmed(panel.Zone);
    zhang.Zend = trimmed(panel.Zend);
    zhang.Zlength = digitsValue(panel.Zlength, defaults.Zlength.toInt());
    zhang.NumLength = digitsValue(panel.NumLength, defaults.NumLength.toInt());
    zhang.NumText = trimmed(panel.NumText);
    zhang.NumEndLendth = digitsValue(panel.NumEndLendth, defaults.NumEndLendth.toInt());
    zhang.Text = trimmed(panel.Text);
    zhang.ItemLength = digitsValue(panel.ItemLength, defaults.ItemLength.toInt());
    zhang.Types = zModeForChapterMode(panel.chapterMode);
    juan.Enadble = panel.volumeMode;
}

RulePanelTexts rulePanelTexts(const TTXTPram &rules)
{
    const TJuan &juan = rules.juan;
    const TZhang &zhang = rules.zhang;
    RulePanelTexts panel;
    panel.volumeMode = juan.Enadble;
    panel.Jone = juan.Jone;
    panel.Jend = juan.Jend;
    // Numbers print in decimal, so getRuleParm reads back the same values; the texts come back as
    // stored, already trimmed if they passed through getRuleParm.
    panel.Jlength = QString::number(juan.Jlength);
    panel.J50 = QString::number(juan.J50);
    panel.chapterMode = chapterModeForZMode(zhang.Types);
    panel.Zone = zhang.Zone;
    panel.Zend = zhang.Zend;
    panel.Zlength = QString::number(zhang.Zlength);
    panel.ItemLength = QString::number(zhang.ItemLength);
    panel.NumText = zhang.NumText;
    panel.NumEndLendth = QString::number(zhang.NumEndLendth);
    panel.NumLength = QString::number(zhang.NumLength);
    panel.Text = zhang.Text;
    return panel;
}

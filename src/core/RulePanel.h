#pragma once

// The rule panel as plain values: what its fields and drop-downs hold, and how they become the
// volume and chapter rules of the parameter record.

#include "core/Vars.h"

#include <QString>

struct RulePanelTexts {
    int volumeMode = 0; // "正常分卷", "不分卷", "从章列表分卷", "强制分卷"
    QString Jone = QStringLiteral("第");
    QString Jend = QStringLiteral("部/卷");
    QString Jlength = QStringLiteral("25");
    QString J50 = QStringLiteral("50");

    int chapterMode = 0; // "文字规则", "数字开头", "最后一行相同"
    QString Zone = QStringLiteral("第");
    QString Zend = QStringLiteral("章/回/节");
    QString Zlength = QStringLiteral("25");
    QString ItemLength = QStringLiteral("9");
    QString NumText;
    QString NumEndLendth = QStringLiteral("25");
    QString NumLength = QStringLiteral("0");
    QString Text = QStringLiteral("------------");
};

// The chapter rule kind of a chapter mode index: 0 text rule, 1 leading digits, 2 closing line.
ZMode zModeForChapterMode(int index);
int chapterModeForZMode(ZMode kind);

// Which volume fields a volume mode uses.
struct VolumeFieldsEnabled {
    bool Jone, Jend, Jlength, J50;
};
VolumeFieldsEnabled volumeFieldsEnabled(int volumeMode);

// Puts the default text back into every digits field that is blank, so the analysis never
// sees an empty number; answers whether a field changed.
bool restoreDigitDefaults(RulePanelTexts &panel);

// Copies the panel into the rules (texts trimmed, digits as decimal numbers). Blank digits
// fields are restored first, which is why the panel is taken by reference.
void getRuleParm(RulePanelTexts &panel, TTXTPram &rules);

// What the panel shows for the rules: the way back of getRuleParm.
RulePanelTexts rulePanelTexts(const TTXTPram &rules);

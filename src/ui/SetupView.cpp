/*
 * Builds and runs the settings panel, a fixed 698×597 box centred on a dimmed overlay below the
 * window's title bar. The constructor takes the controls' starting values from the workspace's
 * parameter record and the settings file, and hides the web view while remembering whether it was
 * showing. The on/off options come from the switchOptions table, which both BuildSwitches and
 * Rectangle2Click walk, so an entry added there is shown and taken back with no further code.
 * Rectangle2Click first checks the cover size, then copies the controls into the record and
 * updates the cover editor. It writes the settings file in one save and, only when that succeeds,
 * restores the web view, emits closed and deletes the panel.
 */
#include "ui/SetupView.h"

#include "core/Settings.h"
#include "core/SettingsVolumes.h"
#include "ui/BaseBut.h"
#include "ui/BookFormatBoxes.h"
#include "ui/BookLookBox.h"
#include "ui/CoverEditor.h"
#include "ui/HelpView.h"
#include "ui/IconButton.h"
#include "ui/MYSwtih.h"
#include "ui/UiLook.h"
#include "ui/WebGuard.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

namespace {

// Height of the main window's title bar, which the panel's top margin leaves uncovered.
constexpr int titleBarHeight = 33;
// The box's fixed size; resizeEvent centres the box, and the title bar buttons are placed from its
// width.
constexpr QSize boxSize(698, 597);
// Height of the box's own title strip, which paintEvent colours and help tips are offset below.
constexpr int topViewHeight = 41;
// Switch width, also used to place the number help icon just right of its switch.
constexpr int switchWidth = 65;

// field returns a reference into the record, so one accessor both gives the switch its state and
// takes it back. name is also the switch's object name, which optionSwitch uses to find it on
// close.
struct SwitchOption {
    const char16_t *name;
    const char16_t *caption;
    QPoint place;
    bool &(*field)(MobiParm &);
};

// In creation order; the first three in the left column, the others in the right one; the
// volume headings switch of the file alone closes the left column.
const SwitchOption switchOptions[] = {
    {u"EPUB", u"保留EPUB模式文件", {199, 79}, [](MobiParm &p) -> bool & { return p.RunPram.SaveEpup; }},
    {u"num", u"尝试使用阿拉伯显示章节序号", {199, 118}, [](MobiParm &p) -> bool & { return p.TXTPram.zhang.CH; }},
    {u"DelAD", u"解析时自动删除广告", {199, 157}, [](MobiParm &p) -> bool & { return p.TXTPram.zhang.AutoDelAd; }},
    {u"net", u"加载文件时获取封面资源", {494, 79}, [](MobiParm &p) -> bool & { return p.RunPram.NetImae; }},
    {u"BWFM", u"黑白显示封面（仅显示）", {494, 118}, [](MobiParm &p) -> bool & { return p.RunPram.BWFM; }},
    {u"NumZhangJuan",
     u"章 卷  序号部分必须是数字",
     {494, 157},
     [](MobiParm &p) -> bool & { return p.TXTPram.NumZhangJuan; }},
    {u"ItemTop", u"第一章之前附加解析", {494, 196}, [](MobiParm &p) -> bool & { return p.TXTPram.zhang.IsTop; }},
};

// Joined with CRLF for the tip of the number-only switch; the empty entries make blank lines.
const QStringList numberedHelp = {
    QStringLiteral("《章 卷序号部分必须是数字》说明"),
    QStringLiteral("     如果激活此功能，只针对【正常模式】分卷，【文字规则】分章模式中判断文章中的行是否为章或者卷，"),
    QString(),
    QStringLiteral("     例 【第一个 部落冲突】，按照默认规则会认为是【卷】 ，因为符合默认的分卷规则中， "
                   "【第】开头，后面有个【部】，序号部分是【一个】，连起来就是【第】【一个】【部】【落冲突】，如果激活"
                   "此功能后，则不为分卷，因为序号【一个】不是由阿拉伯数字或者中文数字组成。  "),
};

// Help for the line limit field, whose value is two numbers joined by a bar, 10|5 by default.
const QStringList lineLimitHelp = {
    QStringLiteral("《章节行数限制》说明"),
    QStringLiteral("   由2个数字组成，用 I 分开， 默认是【10|5】，分别是 10 和 5  "),
    QString(),
    QStringLiteral("   第一个数字【10】表示最开始的10章忽略检查。"),
    QString(),
    QStringLiteral("   "
                   "第二个数字【5】表示从第11章开始进行该章的行数检查，如果虽然有分章但是该章的行数【少于5行】也不为章"
                   "，这部分内容将和上一章合并"),
};

// A cover side as typed: a whole number from 0 (the default size) to 10000, an empty field
// meaning the default given.
std::optional<int> coverSide(QLineEdit *field, const QString &whenEmpty)
{
    // An empty field is refilled with the default before parsing, so the user sees the value
    // taken; a blank width becomes 500.
    if (field->text().trimmed().isEmpty())
        field->setText(whenEmpty);
    bool ok = false;
    // Base-10 parse of the trimmed text: " 640 " gives 640, while "6.4" fails and "-5" is out of
    // range, both giving nullopt.
    const int value = field->text().trimmed().toInt(&ok, 10);
    if (!ok || value < 0 || value > 10000)
        return std::nullopt;
    return value;
}

// The rule list as the memo shows it: the stored default ends two lines with U+0003, which
// every reader trims away, and which would show as a box.
QString shownRules(const QString &rules)
{
    // CRLF becomes LF first so that each line can be trimmed on its own.
    QStringList lines = QString(rules).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Drops every trailing character below U+0020 from each line, including tabs and a lone
        // CR; leading and inner ones stay.
        while (!line.isEmpty() && line.back().unicode() < 0x20)
            line.chop(1);
    }
    return lines.join(QLatin1Char('\n'));
}

// Auto breaks out to the shared final return.
QString reflowChoiceText(ReflowMode mode)
{
    switch (mode) {
    case ReflowMode::On: return QStringLiteral("总是");
    case ReflowMode::Off: return QStringLiteral("从不");
    case ReflowMode::Auto: break;
    }
    return QStringLiteral("自动");
}

// The parent is the box, not a group, so at is in box coordinates and the icon is never clipped by
// a group's edge.
IconButton *helpIcon(QWidget *parent, const QPoint &at)
{
    auto *button = new IconButton(QStringLiteral("help"), 18, parent);
    button->setColors(QColor(0xFF178FFFu), QColor(0xFF00BFFFu));
    button->setFixedSize(24, 24);
    button->move(at);
    return button;
}

} // namespace

// Members are initialised in declaration order, so m_SetViewBox and m_BookSet exist before the
// controls parented to them; m_bookLook is not set here but later in the body.
TFViewSetup::TFViewSetup(Workspace &workspace, QWidget *window, TFrameImage *coverEditor)
    : AnchoredPanel(window, QMargins(0, titleBarHeight, 0, 0))
    , m_workspace(workspace)
    , m_coverEditor(coverEditor)
    , m_webWasShowing(false)
    , m_greyAtOpening(workspace.Parm.RunPram.BWFM)
    , m_SetViewBox(new QWidget(this))
    , m_BookSet(new QWidget(m_SetViewBox))
    , m_NetBox(new QWidget(m_SetViewBox))
    , m_Rectangle2(new IconButton(QStringLiteral("close"), 18, m_SetViewBox))
    , m_SaveImageMode(new QComboBox(m_BookSet))
    , m_FM_W(new QLineEdit(m_BookSet))
    , m_FM_H(new QLineEdit(m_BookSet))
    , m_BaseADList(new QPlainTextEdit(m_BookSet))
    , m_OtherZhang(new QPlainTextEdit(m_BookSet))
    , m_reflow(new QComboBox(m_BookSet))
    , m_Edit1(new QLineEdit(m_SetViewBox))
    , m_formats(new BookFormatBoxes(workspace.Parm.RunPram, m_SetViewBox))
    , m_error(new QLabel(m_SetViewBox))
{
    setObjectName(QStringLiteral("FViewSetup"));
    m_SetViewBox->setObjectName(QStringLiteral("SetViewBox"));
    m_BookSet->setObjectName(QStringLiteral("BookSet"));
    m_NetBox->setObjectName(QStringLiteral("NetBox"));
    m_Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    m_SaveImageMode->setObjectName(QStringLiteral("SaveImageMode"));
    m_FM_W->setObjectName(QStringLiteral("FM_W"));
    m_FM_H->setObjectName(QStringLiteral("FM_H"));
    m_BaseADList->setObjectName(QStringLiteral("BaseADList"));
    m_OtherZhang->setObjectName(QStringLiteral("OtherZhang"));
    m_reflow->setObjectName(QStringLiteral("reflow"));
    m_Edit1->setObjectName(QStringLiteral("Edit1"));

    // Every child of the box, the group widgets included, inherits this 14-point font and the
    // style sheet below.
    m_SetViewBox->resize(boxSize);
    m_SetViewBox->setFont(uiFont(14));
    m_SetViewBox->setStyleSheet(QStringLiteral(
        "QLineEdit, QPlainTextEdit { color: #013C66; background: white; border: 1px solid #B9C9D6; border-radius: 2px; "
        "}"
        "QLineEdit:focus, QPlainTextEdit:focus { border-color: #1AA5DE; }"
        "QComboBox { color: white; background: #1AA5DE; border: none; border-radius: 2px; padding-left: 8px; }"
        // The item under the pointer stands out from the list's blue.
        "QComboBox QAbstractItemView { color: white; background: #1AA5DE; selection-color: white;"
        " selection-background-color: #013C66; outline: none; }"));

    // The title bar of the box.
    auto *icon = new QLabel(m_SetViewBox);
    icon->setPixmap(iconPixmap(QStringLiteral("settings"), 24, Qt::white));
    // Centred vertically in the 41 px strip: (41 - 24) / 2 = 8.
    icon->setGeometry(12, (topViewHeight - 24) / 2, 24, 24);
    auto *title = new QLabel(QStringLiteral("参数设置"), m_SetViewBox);
    title->setFont(uiFont(24));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setGeometry(44, 0, 200, topViewHeight);
    m_Rectangle2->setColors(Qt::white, QColor(0xFFFF5555u));
    m_Rectangle2->setFixedSize(35, 35);
    // The close button sits at x = 698 - 38 = 660, 3 px below the top.
    m_Rectangle2->move(boxSize.width() - 38, 3);
    m_Rectangle2->setToolTip(QStringLiteral("保存并关闭"));
    connect(m_Rectangle2, &QAbstractButton::clicked, this, &TFViewSetup::Rectangle2Click);
    auto *mail = new TBaseBut(m_SetViewBox, QStringLiteral("邮件设置"));
    mail->setObjectName(QStringLiteral("MailSettingsButton"));
    // The mail button ends 8 px left of the close button: x = 698 - 38 - 8 - 96 = 556.
    mail->setGeometry(boxSize.width() - 38 - 8 - 96, 8, 96, 26);
    // Only forwarded as a signal; the owner opens the mail page.
    connect(mail, &QAbstractButton::clicked, this, &TFViewSetup::mailSettingsClicked);

    // The group "通   用".
    m_BookSet->setGeometry(61, 56, 576, 345);
    groupHeading(m_BookSet, QStringLiteral("通   用"), QPoint(0, 0), 576);
    // Builds the table's switches and the volume headings switch into the general group.
    BuildSwitches();

    caption(m_BookSet, QStringLiteral("封面保存模式"), QRect(9, 44, 180, 25), Qt::AlignRight);
    m_SaveImageMode->addItems(
        {QStringLiteral("Auto"), QStringLiteral("默认"), QStringLiteral("D2D"), QStringLiteral("WIC")});
    m_SaveImageMode->setGeometry(199, 44, 100, 25);
    // qBound keeps a stored mode outside the four entries from leaving nothing selected: 7 shows
    // WIC, -1 shows Auto.
    m_SaveImageMode->setCurrentIndex(qBound(0, m_workspace.Parm.RunPram.SaveImageMode, 3));

    // One caption runs over both size fields; each field covers the blanks after its letter.
    QLabel *sizeCaption = caption(m_BookSet, QStringLiteral("封面图片尺寸  W：              H："),
                                  QRect(260, 44, 250, 25), Qt::AlignRight);
    const QFontMetrics metrics(sizeCaption->font());
    const int heightLabel = metrics.horizontalAdvance(QStringLiteral("H："));
    const int blanks = metrics.horizontalAdvance(QStringLiteral("              "));
    m_FM_H->setGeometry(513, 43, 44, 25);
    // The caption ends 3 px left of the height field, at x 510; its text is right-aligned, so "H："
    // ends at 510.
    sizeCaption->move(513 - 3 - sizeCaption->width(), 44);
    // The caption runs under the width field: clicks must reach the field.
    sizeCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The width field was made before the caption, so it must be raised to paint over the
    // caption's blanks.
    m_FM_W->raise();
    // At least 36 px wide; otherwise 10 px narrower than the blanks, leaving about 5 px of blank
    // on either side.
    const int widthField = qMax(36, blanks - 10);
    // Centre of the blanks = 510 - heightLabel - blanks / 2; subtracting half the field width
    // gives the left edge used here.
    m_FM_W->setGeometry(513 - 3 - heightLabel - (blanks + widthField) / 2, 44, widthField, 25);
    for (QLineEdit *field : {m_FM_W, m_FM_H}) {
        field->setAlignment(Qt::AlignCenter);
        // Six characters hold any value up to 10000 with room to spare; the range itself is only
        // checked on close.
        field->setMaxLength(6);
    }
    m_FM_W->setText(QString::number(m_workspace.Parm.RunPram.FM_W));
    m_FM_H->setText(QString::number(m_workspace.Parm.RunPram.FM_H));

    // Under the left column of switches; the rule list below is as tall as the extra words beside it.
    caption(m_BookSet, QStringLiteral("合并硬换行的段落"), QRect(-1, 196, 190, 25), Qt::AlignRight);
    // Each item carries its enum value as data, so the display order need not follow the enum.
    for (const ReflowMode mode : {ReflowMode::Auto, ReflowMode::On, ReflowMode::Off})
        m_reflow->addItem(reflowChoiceText(mode), int(mode));
    m_reflow->setGeometry(199, 196, 80, 25);
    // findData answers -1 for a stored value that is not listed, which leaves no item selected.
    m_reflow->setCurrentIndex(m_reflow->findData(int(m_workspace.Parm.TXTPram.reflow)));
    m_reflow->setToolTip(QStringLiteral("按固定字数折行、段落没有分隔的文本，加载时把各行接回段落；章节标题不会被合并"));

    caption(m_BookSet, QStringLiteral("附加通用规则"), QRect(10, 229, 247, 20), Qt::AlignLeft)
        ->setStyleSheet(QStringLiteral("color: #B1ACAC;"));
    m_BaseADList->setGeometry(10, 251, 247, 78);
    m_BaseADList->setFont(uiFont(16));
    // Shown without trailing control characters; on close the text is trimmed and written back
    // with CRLF, so the dropped characters are not restored.
    m_BaseADList->setPlainText(shownRules(m_workspace.Parm.RunPram.BaseADList));
    caption(m_BookSet, QStringLiteral("附加规则"), QRect(300, 229, 253, 20), Qt::AlignLeft)
        ->setStyleSheet(QStringLiteral("color: #B1ACAC;"));
    m_OtherZhang->setGeometry(300, 251, 253, 78);
    m_OtherZhang->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_OtherZhang->setPlainText(m_workspace.Parm.RunPram.OtherZhang);

    // Beside its switch, past the group's right edge.
    IconButton *numberHelp = helpIcon(m_SetViewBox, m_BookSet->pos() + QPoint(494 + switchWidth + 6, 157));
    numberHelp->setObjectName(QStringLiteral("Image1"));
    connect(numberHelp, &QAbstractButton::clicked, this, [this] { Image1Click(1); });

    // The group "其他参数".
    groupHeading(m_SetViewBox, QStringLiteral("其他参数"), QPoint(61, 411), 576);
    caption(m_SetViewBox, QStringLiteral("章节行数限制"), QRect(40, 443, 115, 26), Qt::AlignRight);
    m_Edit1->setGeometry(163, 443, 100, 26);
    // The limit lives only in the settings file, under system/killzhang, with 10|5 as the default;
    // it is written back on close.
    m_Edit1->setText(IniString(QStringLiteral("system"), QStringLiteral("killzhang"), QStringLiteral("10|5"), true,
                               m_workspace.settings)
                         .trimmed());
    IconButton *limitHelp = helpIcon(m_SetViewBox, QPoint(163 + 100 + 6, 444));
    limitHelp->setObjectName(QStringLiteral("Image2"));
    connect(limitHelp, &QAbstractButton::clicked, this, [this] { Image1Click(2); });

    m_bookLook = new BookLookBox(m_workspace.Parm.BookPram, m_SetViewBox);
    m_bookLook->move(0, 443);
    // The box spans the row of the line limit field, which must keep its clicks.
    m_bookLook->lower();
    // Beside the font chooser, on the box's second row.
    m_formats->setGeometry(375, 443 + m_bookLook->height() - 26, 280, 26);
    // Raised over the look box it overlaps, so its controls take clicks.
    m_formats->raise();

    m_NetBox->setGeometry(61, 520, 576, 60);
    BuildNetBox();

    // Shares the bottom area with the net box, which BuildNetBox keeps hidden.
    m_error->setGeometry(61, 530, 576, 50);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #D83B3B;"));
    m_error->hide();

    // Hides the web view and keeps whether it was showing, for ReShowWeb after a successful close.
    m_webWasShowing = HideWeb(window);
}

// Only the width is set, so the height stays the switch's own; the caption takes the 190 px ending
// 10 px left of the switch.
void TFViewSetup::addSwitch(const QString &name, const QString &text, QPoint place, bool checked)
{
    auto *toggle = new TMYSwtih(m_BookSet);
    toggle->setObjectName(name);
    toggle->resize(switchWidth, toggle->height());
    toggle->move(place);
    toggle->setISCheck(checked);
    caption(m_BookSet, text, QRect(place.x() - 200, place.y(), 190, 25), Qt::AlignRight);
}

void TFViewSetup::BuildSwitches()
{
    for (const SwitchOption &option : switchOptions)
        addSwitch(QString::fromUtf16(option.name), QString::fromUtf16(option.caption), option.place,
                  option.field(m_workspace.Parm));
    // Read from the file at every normalisation, as killzhang is, so it has no field in Parm.
    m_volumeHeadingsAtOpening = readJ50Headings(m_workspace.settings);
    // Closes the left column; its state at opening is kept so that close writes the key only on a
    // change.
    addSwitch(QStringLiteral("J50Headings"), QStringLiteral("无卷时按章数分卷并写入卷名"), {199, 196},
              m_volumeHeadingsAtOpening);
}

void TFViewSetup::BuildNetBox()
{
    groupHeading(m_NetBox, QStringLiteral("图书搜索源"), QPoint(0, 0), m_NetBox->width());
    // Built but always hidden: its switches still exist, so the choices are read and written back
    // on close.
    m_NetBox->hide();
    if (!m_workspace.onlineAdList)
        return;
    const QJsonArray sources = m_workspace.onlineAdList->value(QStringLiteral("netbook")).toArray();
    int x = 8;
    int y = 40;
    // Source i maps to character i of NetBookList, with '1' meaning on; sources past the end of
    // the list show as off.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        auto *name = new QLabel(sources[i].toString().trimmed(), m_NetBox);
        name->setFont(uiFont(12));
        name->setGeometry(x, y, 57, 25);
        auto *toggle = new TMYSwtih(m_NetBox);
        toggle->setGeometry(x + 62, y, switchWidth, 25);
        toggle->setISCheck(m_workspace.Parm.NetBookList.mid(i, 1) == QLatin1String("1"));
        // Wraps when the next cell would start past width - 200 = 376: cells go at x 8, 188 and
        // 368, then 368 + 180 = 548 > 376 starts a new row 30 px lower.
        if (x + 180 > m_NetBox->width() - 200) {
            y += 30;
            x = 8;
        } else {
            x += 180;
        }
    }
}

QAbstractButton *TFViewSetup::mailButton() const
{
    // Found by object name because the constructor keeps the button only as a local.
    return m_SetViewBox->findChild<QAbstractButton *>(QStringLiteral("MailSettingsButton"));
}

TMYSwtih *TFViewSetup::optionSwitch(const QString &name) const
{
    // Direct children of the general group only; an unknown name answers nullptr.
    return m_BookSet->findChild<TMYSwtih *>(name, Qt::FindDirectChildrenOnly);
}

QList<TMYSwtih *> TFViewSetup::bookSourceSwitches() const
{
    // In creation order, which follows the source order and so the character order of NetBookList.
    return m_NetBox->findChildren<TMYSwtih *>(Qt::FindDirectChildrenOnly);
}

// Empty whenever the label is not visible, as before any refused close.
QString TFViewSetup::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

void TFViewSetup::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
    // Raised so it shows over the hidden net box's area and any control made later.
    m_error->raise();
}

void TFViewSetup::Rectangle2Click()
{
    // Every field is checked before anything is taken, so a refused close changes nothing.
    const std::optional<int> width = coverSide(m_FM_W, QStringLiteral("500"));
    const std::optional<int> height = coverSide(m_FM_H, QStringLiteral("800"));
    if (!width || !height) {
        showError(
            QStringLiteral("封面图片尺寸必须是 0 到 10000 之间的整数（0 表示默认尺寸 500 × 800），请修改后再关闭。"));
        (width ? m_FM_H : m_FM_W)->setFocus();
        return;
    }

    MobiParm &parm = m_workspace.Parm;
    for (const SwitchOption &option : switchOptions)
        option.field(parm) = optionSwitch(QString::fromUtf16(option.name))->ISCheck();
    m_formats->takeFormats(parm.RunPram);
    parm.RunPram.FM_H = *height;
    parm.RunPram.FM_W = *width;
    parm.RunPram.OtherZhang = m_OtherZhang->toPlainText().trimmed();
    // The memo uses LF, and the stored list uses CRLF, the form shownRules turned into LF.
    parm.RunPram.BaseADList = m_BaseADList->toPlainText().trimmed().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The index 0 to 3 matches the clamp applied when showing.
    parm.RunPram.SaveImageMode = m_SaveImageMode->currentIndex();
    parm.TXTPram.reflow = ReflowMode(m_reflow->currentData().toInt());
    m_bookLook->take(parm.BookPram);
    // Without the online list there are no switches, and the stored choices are kept as they are.
    if (const QList<TMYSwtih *> sources = bookSourceSwitches(); !sources.isEmpty()) {
        // Rebuilt from scratch with one character per switch: three sources on, off, on give
        // "101".
        parm.NetBookList.clear();
        for (const TMYSwtih *source : sources)
            parm.NetBookList.append(source->ISCheck() ? QLatin1Char('1') : QLatin1Char('0'));
    }

    if (m_coverEditor && parm.RunPram.BWFM != m_greyAtOpening)
        m_coverEditor->setGreyDisplay(parm.RunPram.BWFM);
    // Relaid after every accepted close, since the cover size may have changed.
    if (m_coverEditor)
        m_coverEditor->relayoutCover();

    const QString limit = m_Edit1->text().trimmed();
    // An empty value, or one without a bar, becomes 10|5 before writing; other forms, such as
    // 10|x, are written as typed.
    if (limit.isEmpty() || !limit.contains(QLatin1Char('|')))
        m_Edit1->setText(QStringLiteral("10|5"));
    // One write for the whole panel.
    IniFile ini = m_workspace.settings.load();
    writeSystemIni(ini, m_workspace);
    ini.writeString(QStringLiteral("system"), QStringLiteral("killzhang"), m_Edit1->text().trimmed());
    // The key is written only when the switch was toggled here, so an unchanged choice leaves the
    // file as it was.
    if (const bool volumeHeadings = optionSwitch(QStringLiteral("J50Headings"))->ISCheck();
        volumeHeadings != m_volumeHeadingsAtOpening)
        ini.writeBool(QStringLiteral("system"), QStringLiteral("J50Headings"), volumeHeadings);
    // On a failed save the values stay applied to the record and the panel stays open with the
    // error, so closing can be tried again.
    if (!ini.save()) {
        showError(QStringLiteral("设置已生效，但无法写入设置文件 %1。").arg(m_workspace.settings.path()));
        return;
    }
    ReShowWeb(parentWidget(), m_webWasShowing);
    emit closed();
    // deleteLater rather than delete, because this runs inside the close button's click handler.
    deleteLater();
}

void TFViewSetup::Image1Click(int tag)
{
    // The tip fades with an opacity effect of its own, and an effect inside the panel's
    // fade-in effect is never drawn: the panel, long faded in, drops its effect.
    setGraphicsEffect(nullptr);
    // Each click makes a new tip on the box, offset below its title strip.
    auto *tip = new THelpView(m_SetViewBox);
    tip->setTopOffice(topViewHeight);
    // Tag 1 gives the number switch's help, and any other tag the line limit help.
    tip->SetTxt((tag == 1 ? numberedHelp : lineLimitHelp).join(QStringLiteral("\r\n")));
    tip->show();
    tip->raise();
}

QLabel *TFViewSetup::caption(QWidget *parent, const QString &text, const QRect &place, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    // Vertical centring is always added to the caller's horizontal alignment.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #013C66;"));
    return label;
}

QLabel *TFViewSetup::groupHeading(QWidget *parent, const QString &text, const QPoint &at, int width)
{
    auto *heading = new QLabel(text, parent);
    heading->setGeometry(at.x(), at.y(), width, 24);
    heading->setFont(uiFont(14));
    // The bottom border draws the group's divider under the heading text.
    heading->setStyleSheet(QStringLiteral("color: #178FFF; border-bottom: 1px solid #C6D6E2;"));
    return heading;
}

void TFViewSetup::resizeEvent(QResizeEvent *event)
{
    AnchoredPanel::resizeEvent(event);
    // Recentres the fixed box whenever the overlay resizes; a window smaller than the box gives
    // negative offsets.
    m_SetViewBox->move((width() - boxSize.width()) / 2, (height() - boxSize.height()) / 2);
}

void TFViewSetup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Translucent black dims the window under the whole overlay.
    painter.fillRect(rect(), QColor::fromRgba(0xAF000000u));
    const QRectF box = m_SetViewBox->geometry();
    // The shadow is painted first so that the box covers its inner part.
    paintSoftShadow(painter, box, 6, 1.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFEBF0F3u));
    painter.drawRoundedRect(box, 6, 6);
    // The title bar keeps the box's rounded top corners.
    QPainterPath top;
    top.addRoundedRect(box, 6, 6);
    QPainterPath bar;
    // Shrinking the box from below by height - 41 leaves the 41 px title strip; intersecting it
    // with the rounded outline keeps the strip's bottom edge square.
    bar.addRect(box.adjusted(0, 0, 0, -(box.height() - topViewHeight)));
    painter.setBrush(QColor(0xFF9ECBE2u));
    painter.drawPath(top.intersected(bar));
}

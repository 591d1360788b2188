/*
 * Builds the rule panel at fixed pixel positions and converts between its fields and TTXTPram
 * through RulePanelTexts. texts gathers the field strings. getRuleParm passes them to the free
 * ::getRuleParm and writes back the digit fields that call returned. setRules fills every field
 * from rulePanelTexts. The chapter row holds three groups at one place, and ComboBox2Change shows
 * the one that matches the chapter mode. The volume mode enables or disables the volume fields.
 * The narrow drop-down beside the chapter number limit only copies one of two presets into that
 * edit.
 */
#include "ui/BookParmBox.h"

#include "ui/IconButton.h"
#include "ui/UiLook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Both rows are rowHeight pixels high, at y firstRow and secondRow. groupX is where the volume
// fields and each chapter group start, and helpX is the column of the help icons.
constexpr int rowHeight = 24;
constexpr int firstRow = 4;
constexpr int secondRow = 30;
constexpr int groupX = 182;
constexpr int helpX = 534;

} // namespace

BookParmBox::BookParmBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BookParmBox"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#BookParmBox { background: #3b3a3a; }"));
    // The panel is sized and placed by hand, not by a layout. Its height of 57 equals the toolbar
    // height it is shown in.
    resize(566, 57);

    // The re-analyse button fills the panel's full height at its left edge, left of the captions
    // that start at x 40.
    auto *reanalyse = new IconButton(QStringLiteral("reanalyse"), 22, this);
    reanalyse->setObjectName(QStringLiteral("Rectangle3"));
    reanalyse->setToolTip(QStringLiteral("按当前参数重新分析"));
    reanalyse->setGeometry(0, 0, 33, 57);
    connect(reanalyse, &QAbstractButton::clicked, this, &BookParmBox::reanalyseClicked);

    label(QStringLiteral("分卷"), this, 40, firstRow, 30);
    m_ComboBox1 = comboBox(QStringLiteral("ComboBox1"),
                           {QStringLiteral("正常分卷"), QStringLiteral("不分卷"), QStringLiteral("从章列表分卷"),
                            QStringLiteral("强制分卷")},
                           72, firstRow, 104);
    // The volume fields use the same offsets from groupX as the chapter group's fields (0, 48, 84,
    // 152, 184, 224, 310), so the two rows line up column by column.
    m_edt3 = edit(QStringLiteral("edt3"), QStringLiteral("第"), this, groupX, firstRow, 46);
    label(QStringLiteral("？？？"), this, groupX + 48, firstRow, 34);
    m_edt2 = edit(QStringLiteral("edt2"), QStringLiteral("部/卷"), this, groupX + 84, firstRow, 62);
    label(QStringLiteral("长度"), this, groupX + 152, firstRow, 30);
    m_edt1 = digitsEdit(QStringLiteral("edt1"), QStringLiteral("25"), this, groupX + 184, firstRow, 34);
    label(QStringLiteral("强制分卷限制"), this, groupX + 224, firstRow, 84);
    m_Edit10 = digitsEdit(QStringLiteral("Edit10"), QStringLiteral("50"), this, groupX + 310, firstRow, 34);

    label(QStringLiteral("分章"), this, 40, secondRow, 30);
    m_ComboBox2 = comboBox(QStringLiteral("ComboBox2"),
                           {QStringLiteral("文字规则"), QStringLiteral("数字开头"), QStringLiteral("最后一行相同")}, 72,
                           secondRow, 104);

    m_Zhang_Base = chapterGroup(QStringLiteral("Zhang_Base"));
    m_Edit4 = edit(QStringLiteral("Edit4"), QStringLiteral("第"), m_Zhang_Base, 0, 0, 46);
    label(QStringLiteral("？？？"), m_Zhang_Base, 48, 0, 34);
    m_Edit5 = edit(QStringLiteral("Edit5"), QStringLiteral("章/回/节"), m_Zhang_Base, 84, 0, 62);
    label(QStringLiteral("长度"), m_Zhang_Base, 152, 0, 30);
    m_Edit6 = digitsEdit(QStringLiteral("Edit6"), QStringLiteral("25"), m_Zhang_Base, 184, 0, 34);
    label(QStringLiteral("序号字数限制"), m_Zhang_Base, 224, 0, 84);
    m_Edit8 = digitsEdit(QStringLiteral("Edit8"), QStringLiteral("9"), m_Zhang_Base, 310, 0, 24);
    // The drop-down is 18 pixels wide and its text is transparent, so only its arrow shows beside
    // m_Edit8. m_Edit8 stays editable, and the drop-down is only a shortcut to the presets 9 and
    // 19.
    m_ComboBox3 = new QComboBox(m_Zhang_Base);
    m_ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    m_ComboBox3->addItems({QStringLiteral("9"), QStringLiteral("19")});
    m_ComboBox3->setGeometry(335, 0, 18, rowHeight);
    m_ComboBox3->setStyleSheet(QStringLiteral("QComboBox { color: transparent; padding: 0; }"
                                              "QComboBox::drop-down { width: 16px; }"));
    // activated is used rather than currentIndexChanged, so choosing the item already shown still
    // overwrites whatever was typed into m_Edit8.
    connect(m_ComboBox3, &QComboBox::activated, this,
            [this](int index) { m_Edit8->setText(m_ComboBox3->itemText(index)); });

    m_Zhang_num = chapterGroup(QStringLiteral("Zhang_num"));
    // A read-only sample kept in no member. texts never reads it.
    QLineEdit *digitsSample = edit(QStringLiteral("Edit1"), QStringLiteral("123"), m_Zhang_num, 0, 0, 46);
    digitsSample->setReadOnly(true);
    label(QStringLiteral("？？？"), m_Zhang_num, 48, 0, 34);
    m_Edit2 = edit(QStringLiteral("Edit2"), QString(), m_Zhang_num, 84, 0, 62);
    label(QStringLiteral("长度"), m_Zhang_num, 152, 0, 30);
    m_Edit9 = digitsEdit(QStringLiteral("Edit9"), QStringLiteral("25"), m_Zhang_num, 184, 0, 34);
    label(QStringLiteral("数字长度限定"), m_Zhang_num, 224, 0, 84);
    m_Edit3 = digitsEdit(QStringLiteral("Edit3"), QStringLiteral("0"), m_Zhang_num, 310, 0, 34);

    m_Zhang_End = chapterGroup(QStringLiteral("Zhang_End"));
    // This group has a single field that takes the group's whole width of 344 pixels.
    m_Edit7 = edit(QStringLiteral("Edit7"), QStringLiteral("------------"), m_Zhang_End, 0, 0, 344);
    m_Edit7->setPlaceholderText(QStringLiteral("输入章节最后一行全部字符串"));
    // Only the text-rule group shows at first, matching ComboBox2's starting index 0. Later,
    // ComboBox2Change decides which group is shown.
    m_Zhang_num->hide();
    m_Zhang_End->hide();

    // Each icon emits its tag with its row's current mode, so the help can match the mode being
    // used.
    for (int tag : {1, 2}) {
        auto *help = new IconButton(QStringLiteral("help"), 18, this);
        help->setObjectName(tag == 1 ? QStringLiteral("Image2") : QStringLiteral("Image4"));
        help->setToolTip(QStringLiteral("说明"));
        help->setGeometry(helpX, tag == 1 ? firstRow : secondRow, rowHeight, rowHeight);
        connect(help, &QAbstractButton::clicked, this,
                [this, tag] { emit helpClicked(tag, (tag == 1 ? m_ComboBox1 : m_ComboBox2)->currentIndex()); });
    }

    // Connected last, so the index set when the items were added calls neither handler. A later
    // index change, made by the user or by setRules, does call them.
    connect(m_ComboBox1, &QComboBox::currentIndexChanged, this, &BookParmBox::ComboBox1Change);
    connect(m_ComboBox2, &QComboBox::currentIndexChanged, this, &BookParmBox::ComboBox2Change);
}

// Captions are centred in a box of the given width, one row high.
QLabel *BookParmBox::label(const QString &text, QWidget *parent, int x, int y, int width)
{
    auto *caption = new QLabel(text, parent);
    caption->setFont(uiFont(13));
    caption->setStyleSheet(QStringLiteral("color: #d8d6d6;"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(x, y, width, rowHeight);
    return caption;
}

QLineEdit *BookParmBox::edit(const QString &name, const QString &text, QWidget *parent, int x, int y, int width)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setFont(uiFont(13));
    field->setGeometry(x, y, width, rowHeight);
    return field;
}

// The pattern also accepts an empty field, which is why getRuleParm can hand back defaults for
// blank digit fields.
QLineEdit *BookParmBox::digitsEdit(const QString &name, const QString &text, QWidget *parent, int x, int y, int width)
{
    QLineEdit *field = edit(name, text, parent, x, y, width);
    // Typed or pasted characters other than 0 … 9 are refused.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setAlignment(Qt::AlignCenter);
    return field;
}

// Unlike label and edit, which take a parent, drop-downs made here are always children of the
// panel itself.
QComboBox *BookParmBox::comboBox(const QString &name, const QStringList &items, int x, int y, int width)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    box->setFont(uiFont(13));
    box->addItems(items);
    box->setGeometry(x, y, width, rowHeight);
    return box;
}

// All three chapter groups get the same rectangle, 352 by rowHeight at groupX, secondRow. They
// overlap, so only visibility tells them apart.
QWidget *BookParmBox::chapterGroup(const QString &name)
{
    auto *group = new QWidget(this);
    group->setObjectName(name);
    group->setGeometry(groupX, secondRow, 352, rowHeight);
    return group;
}

void BookParmBox::ComboBox1Change(int index)
{
    // volumeFieldsEnabled decides which of the four volume fields apply to the chosen volume mode.
    const VolumeFieldsEnabled enabled = volumeFieldsEnabled(index);
    m_edt3->setEnabled(enabled.Jone);
    m_edt2->setEnabled(enabled.Jend);
    m_edt1->setEnabled(enabled.Jlength);
    m_Edit10->setEnabled(enabled.J50);
}

void BookParmBox::ComboBox2Change(int index)
{
    // Indexes 0 to 2 show exactly one group each. Any other index, such as -1 for an empty
    // selection, hides all three.
    m_Zhang_Base->setVisible(index == 0);
    m_Zhang_num->setVisible(index == 1);
    m_Zhang_End->setVisible(index == 2);
}

// Neither ComboBox3 nor the sample field is read. The preset chosen in ComboBox3 is already in
// m_Edit8's text.
RulePanelTexts BookParmBox::texts() const
{
    RulePanelTexts panel;
    panel.volumeMode = m_ComboBox1->currentIndex();
    panel.Jone = m_edt3->text();
    panel.Jend = m_edt2->text();
    panel.Jlength = m_edt1->text();
    panel.J50 = m_Edit10->text();
    panel.chapterMode = m_ComboBox2->currentIndex();
    panel.Zone = m_Edit4->text();
    panel.Zend = m_Edit5->text();
    panel.Zlength = m_Edit6->text();
    panel.ItemLength = m_Edit8->text();
    panel.NumText = m_Edit2->text();
    panel.NumEndLendth = m_Edit9->text();
    panel.NumLength = m_Edit3->text();
    panel.Text = m_Edit7->text();
    return panel;
}

void BookParmBox::showDigitTexts(const RulePanelTexts &panel)
{
    // setText is skipped when the text is unchanged. A QLineEdit loses its cursor position and
    // undo history on setText, so a read that changes nothing leaves the field as the user left
    // it.
    const auto put = [](QLineEdit *field, const QString &text) {
        if (field->text() != text)
            field->setText(text);
    };
    // Only the digit fields are written back, because these are the ones ::getRuleParm may change.
    // For example, a blanked m_edt1 comes back with its default in Jlength and shows that default
    // again.
    put(m_edt1, panel.Jlength);
    put(m_Edit10, panel.J50);
    put(m_Edit6, panel.Zlength);
    put(m_Edit8, panel.ItemLength);
    put(m_Edit9, panel.NumEndLendth);
    put(m_Edit3, panel.NumLength);
}

void BookParmBox::getRuleParm(TTXTPram &rules)
{
    // The panel is not const because the free ::getRuleParm, called with the global qualifier so
    // this same-named member is not picked, may rewrite its digit texts.
    RulePanelTexts panel = texts();
    ::getRuleParm(panel, rules);
    showDigitTexts(panel);
}

void BookParmBox::setRules(const TTXTPram &rules)
{
    // Setting the mode indexes before the texts lets the change handlers update which fields are
    // enabled and shown. Unlike showDigitTexts, every field is set even when its text is
    // unchanged.
    const RulePanelTexts panel = rulePanelTexts(rules);
    m_ComboBox1->setCurrentIndex(panel.volumeMode);
    m_edt3->setText(panel.Jone);
    m_edt2->setText(panel.Jend);
    m_edt1->setText(panel.Jlength);
    m_Edit10->setText(panel.J50);
    m_ComboBox2->setCurrentIndex(panel.chapterMode);
    m_Edit4->setText(panel.Zone);
    m_Edit5->setText(panel.Zend);
    m_Edit6->setText(panel.Zlength);
    m_Edit8->setText(panel.ItemLength);
    m_Edit2->setText(panel.NumText);
    m_Edit9->setText(panel.NumEndLendth);
    m_Edit3->setText(panel.NumLength);
    m_Edit7->setText(panel.Text);
}

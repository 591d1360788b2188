/*
 * Marks a find match in the preview by running a script in the page through the preview's script
 * gate. show stores the match and tries to mark it at once. The pageRequested and loadFinished
 * connections try once more after the next page the preview requests has loaded, then forget the
 * match. mark checks that the line lies in the current chapter, picks a selector for the line, and
 * passes selector and text JSON-encoded into the script.
 */
#include "preview/MatchHighlight.h"

#include "preview/ScriptGate.h"
#include "preview/TFrame_Web.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineView>

namespace {

// The heading stands in a strong element, each body line in a P whose id is its line index.
const QString markScript = QStringLiteral(R"((function () {
  function unmark() {
    document.querySelectorAll('mark.quirn-match').forEach(function (m) {
      var parent = m.parentNode;
      while (m.firstChild) parent.insertBefore(m.firstChild, m);
      parent.removeChild(m);
      parent.normalize();
    });
  }
  unmark();
  var line = document.querySelector(%1[0]);
  if (!line) return '0';
  var text = %2[0];
  var skip = %3;
  var walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
  for (var node = walker.nextNode(); node && text.length; node = walker.nextNode()) {
    var at = node.data.indexOf(text);
    while (at >= 0 && skip > 0) {
      at = node.data.indexOf(text, at + text.length);
      --skip;
    }
    if (at < 0) continue;
    var range = document.createRange();
    range.setStart(node, at);
    range.setEnd(node, at + text.length);
    var mark = document.createElement('mark');
    mark.className = 'quirn-match';
    mark.style.cssText = 'background:#ffd54f;color:#000;border-radius:2px';
    range.surroundContents(mark);
    document.addEventListener('mousedown', unmark, {once: true});
    mark.scrollIntoView({block: 'center'});
    return '1';
  }
  line.scrollIntoView({block: 'center'});
  return '2';
})())");

// Wraps the text in a one-element JSON array, so quotes or line breaks reach the script as a
// proper string literal; the script reads element [0]. Example: a"b becomes ["a\"b"].
QString jsonText(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
}

} // namespace

MatchHighlight::MatchHighlight(TFrame_Web &preview)
    : QObject(&preview)
    , m_preview(preview)
{
    connect(&preview, &TFrame_Web::pageRequested, this, [this] {
        // Only a page requested while a match waits counts, so a load already in flight from
        // earlier does not consume the match.
        if (m_pending)
            m_pageRequested = true;
    });
    // The first page loaded after the match was chosen is the match's chapter, or was
    // rebuilt from the edited lines.
    connect(preview.WebBrowser1(), &QWebEngineView::loadFinished, this, [this] {
        // Both conditions must hold, and the match is dropped after this one attempt, whether or
        // not its line was in the loaded chapter.
        if (!m_pending || !m_pageRequested)
            return;
        mark(*m_pending);
        m_pending.reset();
    });
}

void MatchHighlight::show(int line, const QString &text, int before)
{
    // A new match replaces any waiting one, and the flag is reset so only a page requested from
    // now on counts.
    m_pending = Match{line, text, before};
    m_pageRequested = false;
    // When the page shown already holds the line, nothing else will load.
    mark(*m_pending);
}

void MatchHighlight::mark(const Match &match)
{
    const std::optional<Chapter> &chapter = m_preview.JO();
    if (!chapter || match.line < chapter->Page || match.line >= chapter->next)
        return;
    // The heading line is matched by its strong element, a body line by the P whose id is its
    // index.
    const QString selector = match.line == chapter->Page ? QStringLiteral("strong")
                                                         : QStringLiteral("P[id=\"%1\"]").arg(match.line);
    // CanJs is called when the preview has no gate yet, and scriptGate() is read again after it.
    if (!m_preview.scriptGate())
        m_preview.CanJs();
    // The script answers 0 when the line is missing, 1 when the text was marked, and 2 when it
    // only scrolled to the line; the answer is discarded.
    m_preview.scriptGate()->Eval(
        markScript.arg(jsonText(selector), jsonText(match.text), QString::number(match.before)),
        [](const QString &) {});
}

/*
 * Renders the library page as one UTF-8 byte array. A fixed head holds the styles and the column
 * headers, then comes one link block per book in the order listBooks returns them, then a fixed
 * tail. Each link target comes from bookHref, so the request path carries the name percent-encoded
 * and decodes back to it. The folder is listed anew on every call.
 */
#include "wifi/LibraryPage.h"

#include "wifi/BookListing.h"

#include <QUrl>

namespace {

const char pageHead[]
    = "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
      "<title>我的图书库</title>\r\n"
      "<style type=\"text/css\">\r\n"
      "h1,h2,h3{  font-size:2rem;  margin:0;  padding:0;}\r\n"
      "a:link {   font-size: 1ram;   color: #000000;   text-decoration: none;   display: block; }\r\n"
      ".Box{ width: 90%;padding: 1px;  width:90%;margin:1rem auto; height: auto;  }\r\n"
      ".title { background: #000;  padding: 1px; width:100%;margin:1rem auto;height: 3rem ;}\r\n"
      ".title h1 { line-height: 3rem; text-align:center;   background-position: 0 0; color: #FFF; }\r\n"
      ".bookname{font-size: 1.5rem}\r\n"
      ".a1{background-color: #f5fafe}\r\n"
      ".top{width: 100%; height: 1.5rem;border:1px solid #000; }\r\n"
      ".top1{ float: left; font-size: 1.2rem; }\r\n"
      ".list {width: 100%; height: 3rem;  float:left;border:1px solid #000;border-top-width: inherit; "
      "margin: auto; }\r\n"
      ".list div { float: left;height: 3rem; line-height: 3rem;  white-space:nowrap;  "
      "text-overflow:ellipsis;overflow: hidden;   }\r\n"
      "</style>\r\n"
      "</head>\r\n"
      "<div class=\"Box\">\r\n"
      "<div class=\"title\"> <h1>图书列表</h1></div>\r\n"
      "    <!--   标题栏目-->\r\n"
      "    <div class=\"top\">\r\n"
      "        <div class=\"top1\" style=\"width:65%\"> 文件名称</div>\r\n"
      "        <div class=\"top1\" style=\"width:20%\"> 创建时间</div>\r\n"
      "        <div class=\"top1\" style=\"width:14%\"> 大小 </div>\r\n"
      "    </div>\r\n";

const char pageTail[] = "       </div>\r\n"
                        "</body>\r\n"
                        "</html>\r\n";

void appendBook(QByteArray &page, const ListedBook &book)
{
    // The escaped name fills the title and download attributes and the visible text, so quotes and
    // angle brackets in a file name can neither end an attribute nor open a tag. The href starts
    // from the raw name, because percent-encoding already leaves none of those characters.
    const QByteArray name = book.name.toHtmlEscaped().toUtf8();
    page += "<a href=\"" + bookHref(book.name) + "\" title=\"" + name + "\" download=\"" + name + "\">\r\n";
    page += "<div class=\"list\">\r\n";
    page += "   <div  style=\"width:65%;font-size: 2rem;\">" + name + "</div>\r\n";
    page += "   <div  style=\"width:20%\"> " + book.date.toUtf8() + "</div>\r\n";
    page += "   <div  style=\"width:14%\"> " + book.size.toUtf8() + " </div>\r\n";
    page += "</div>\r\n";
    page += "</a>\r\n";
}

} // namespace

QByteArray LibraryPage(const QString &folder, BookFormats formats, const QString &nameCodePage)
{
    QByteArray page(pageHead);
    for (const ListedBook &book : listBooks(folder, formats, nameCodePage))
        appendBook(page, book);
    return page + pageTail;
}

// Only letters, digits and "-._~" stay unencoded, and every other UTF-8 byte becomes %XX, so the
// result is pure ASCII. For example, "a b#1.txt" gives "/a%20b%231.txt".
QByteArray bookHref(const QString &name) { return '/' + QUrl::toPercentEncoding(name); }

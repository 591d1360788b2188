<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Cli</name>
    <message>
        <source>cannot write into the folder %1</source>
        <translation>无法写入文件夹 %1</translation>
    </message>
    <message>
        <source>1 volume</source>
        <translation>1 卷</translation>
    </message>
    <message>
        <source>%1 volumes</source>
        <translation>%1 卷</translation>
    </message>
    <message>
        <source>1 chapter</source>
        <translation>1 章</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 章</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Removes advertisements from a text or an EPUB book.</source>
        <translation>删除文本或 EPUB 书中的广告。</translation>
    </message>
    <message>
        <source>Reads FILE (encoding detected), removes advertisements line by line and writes the cleaned text as UTF-8 to standard output or to --output. Lines are never added or removed: a line that was all advertisement stays as an empty line. An EPUB book is written as its text with a heading line for each volume and chapter.</source>
        <translation>读取文件（自动识别编码），逐行删除广告，把清理后的文本以 UTF-8 写到标准输出或 --output。行数不变：整行都是广告的行留作空行。EPUB 书写成它的文本，每卷每章各有一行标题。</translation>
    </message>
    <message>
        <source>RULES.txt</source>
        <translation>规则.txt</translation>
    </message>
    <message>
        <source>Takes the rules from this file instead of the settings&apos; rules (key AD1 of section AD); see Rules file below.</source>
        <translation>使用此文件中的规则，代替设置中的规则（AD 节的 AD1 键）；格式见下文“规则文件”。</translation>
    </message>
    <message>
        <source>Leaves out the online rule list; by default its rules for the sites named in the text are added.</source>
        <translation>不使用在线规则列表；默认会加上文本中出现的网站的在线规则。</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Writes the cleaned text to the file OUT (replaced whole) instead of standard output.</source>
        <translation>把清理后的文本写入该文件（整个替换），而不是标准输出。</translation>
    </message>
    <message>
        <source>Prints every changed line to standard error: its line number (the first line is 1), the line before and after, and what was removed.</source>
        <translation>把每个改动的行打印到标准错误：行号（第一行为 1）、改动前后的内容和删除的文字。</translation>
    </message>
    <message>
        <source>Prints to standard output, instead of the text, what the rules left that recurs across the text like an advertisement: one rule for each, with how often it occurs and an example.</source>
        <translation>不输出文本，而把规则之外在全文反复出现、像广告的片段打印到标准输出：每个片段一条规则，附出现次数和一个例子。</translation>
    </message>
    <message>
        <source>%1 suspected advertisements the rules leave in the text:</source>
        <translation>发现 %1 处疑似广告：</translation>
    </message>
    <message>
        <source>%1 lines, e.g. line %2: %3</source>
        <translation>%1 行，例如第 %2 行：%3</translation>
    </message>
    <message>
        <source>Rules file:</source>
        <translation>规则文件：</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>option --%1 needs a value</source>
        <translation>选项 --%1 需要一个值</translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <translation>未知选项：%1</translation>
    </message>
    <message>
        <source>Run &quot;quirn-cli help %1&quot; for every option.</source>
        <translation>运行“quirn-cli help %1”查看所有选项。</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>The encoding of the text (default auto); see Encodings below.</source>
        <translation>文本的编码（默认 auto）；见下文“编码”。</translation>
    </message>
    <message>
        <source>Encodings:</source>
        <translation>编码：</translation>
    </message>
    <message>
        <source>[OPTIONS]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>Exit codes:</source>
        <translation>退出码：</translation>
    </message>
    <message>
        <source>Serves the books of a folder to phones and e-readers on the LAN.</source>
        <translation>在局域网内把文件夹中的电子书提供给手机和阅读器下载。</translation>
    </message>
    <message>
        <source>Quirn %1: plain-text novels into EPUB and MOBI books</source>
        <translation>Quirn %1：把纯文本小说制作成 EPUB 和 MOBI 电子书</translation>
    </message>
    <message>
        <source>COMMAND [ARGUMENTS]</source>
        <translation>命令 [参数]</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Shows this help; after a command, that command&apos;s options.</source>
        <translation>显示本帮助；放在命令之后则显示该命令的选项。</translation>
    </message>
    <message>
        <source>Prints the version.</source>
        <translation>显示版本号。</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>--keep-epub and --no-keep-epub exclude each other</source>
        <translation>--keep-epub 和 --no-keep-epub 不能同时使用</translation>
    </message>
    <message>
        <source>--title and --author name one book; give them with a single text</source>
        <translation>--title 和 --author 只针对一本书，只能在转换单个文本时使用</translation>
    </message>
    <message>
        <source>cannot read the picture %1: %2</source>
        <translation>无法读取图片 %1：%2</translation>
    </message>
    <message>
        <source>warning: %1: %2 The default cover is used.</source>
        <translation>警告：%1：%2 改用默认封面。</translation>
    </message>
    <message>
        <source>FILE|FOLDER...</source>
        <translation>文件|文件夹...</translation>
    </message>
    <message>
        <source>Makes EPUB, MOBI and AZW3 books of texts.</source>
        <translation>把文本制作成 EPUB、MOBI 和 AZW3 电子书。</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Writes the books into DIR, created when missing (default: the folder of each text).</source>
        <translation>把电子书写入该文件夹，不存在时自动创建（默认：各文本所在的文件夹）。</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>书名</translation>
    </message>
    <message>
        <source>The book&apos;s title (default: guessed, see --no-guess). Only with a single text.</source>
        <translation>书名（默认自动猜测，见 --no-guess）。只能用于单个文本。</translation>
    </message>
    <message>
        <source>AUTHOR</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>The book&apos;s author (default: guessed, see --no-guess). Only with a single text.</source>
        <translation>作者（默认自动猜测，见 --no-guess）。只能用于单个文本。</translation>
    </message>
    <message>
        <source>Takes the title from the file name and leaves the author empty. By default both come from file names such as 《书名》作者：某某.txt, 《书名》（作者：某某）.txt, 书名 作者：某某.txt or 书名 - 某某.txt, else from first lines such as 《书名》, 书名：… and 作者：…, else the title is the file name.</source>
        <translation>书名取文件名，作者留空。默认从文件名中识别书名和作者，如 《书名》作者：某某.txt、《书名》（作者：某某）.txt、书名 作者：某某.txt 或 书名 - 某某.txt；否则从开头几行识别，如 《书名》、书名：… 和 作者：…；都没有时书名取文件名。</translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>The cover picture, fitted to the cover size (default: the default cover with the title).</source>
        <translation>封面图片，缩放到封面尺寸（默认：带书名的默认封面）。</translation>
    </message>
    <message>
        <source>Makes one book of all the texts, in the order given (a folder&apos;s texts in the natural order of their names, 2 before 10): each text is a chapter titled by its own heading or else its file name, or a volume of its file name when it divides into chapters itself.</source>
        <translation>把所有文本合并为一本书，按给出的顺序（文件夹中的文本按文件名的自然顺序，2 在 10 之前）：每个文本成为一章，以它自己的标题命名，没有标题时以文件名命名；本身能分出章节的文本成为一卷，以文件名命名。</translation>
    </message>
    <message>
        <source>Writes the EPUB book only, with no MOBI conversion.</source>
        <translation>只写出 EPUB 电子书，不转换 MOBI。</translation>
    </message>
    <message>
        <source>Keeps the EPUB book after the MOBI conversion (default: key EPUB of section system in the settings, on).</source>
        <translation>转换 MOBI 后保留 EPUB 电子书（默认：设置中 system 节的 EPUB 键，默认保留）。</translation>
    </message>
    <message>
        <source>Removes the EPUB book after the MOBI conversion.</source>
        <translation>转换 MOBI 后删除 EPUB 电子书。</translation>
    </message>
    <message>
        <source>Keeps advertisements; by default they are removed with the settings&apos; rules and the online rule list, as an import does.</source>
        <translation>保留广告；默认像导入时一样，用设置中的规则和在线规则列表删除广告。</translation>
    </message>
    <message>
        <source>Shows the MOBI converter&apos;s own output; without it, the output is shown only when the conversion fails.</source>
        <translation>显示 MOBI 转换程序自己的输出；不加此选项时只在转换失败时显示。</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1, %2 words, %3</source>
        <translation>%1，%2 字，%3</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation>%1 作者：%2</translation>
    </message>
    <message>
        <source>written to %1: %2</source>
        <translation>已写入 %1：%2</translation>
    </message>
    <message>
        <source>done: %1 → %2 (%3)</source>
        <translation>完成：%1 → %2（%3）</translation>
    </message>
    <message>
        <source>failed: %1: %2</source>
        <translation>失败：%1：%2</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>bad arguments, or a file or folder that cannot be read or written</source>
        <translation>参数错误，或文件、文件夹无法读写</translation>
    </message>
    <message>
        <source>the encoding of the text was not recognised</source>
        <translation>无法识别文本的编码</translation>
    </message>
    <message>
        <source>the text could not be read or split into volumes and chapters</source>
        <translation>无法读取文本或无法分出卷章</translation>
    </message>
    <message>
        <source>the EPUB book could not be written</source>
        <translation>无法写出 EPUB 电子书</translation>
    </message>
    <message>
        <source>the MOBI conversion failed (the EPUB book may be there)</source>
        <translation>MOBI 转换失败（EPUB 电子书可能已写出）</translation>
    </message>
    <message>
        <source>with several books: at least one failed (each book&apos;s line says why)</source>
        <translation>多本书时：至少一本失败（每本书的结果行说明原因）</translation>
    </message>
    <message>
        <source>the LAN server could not listen on the address and port</source>
        <translation>局域网书库服务无法在该地址和端口上监听</translation>
    </message>
    <message>
        <source>Shows the encoding, line count and size of a text.</source>
        <translation>显示文本的编码、行数和大小。</translation>
    </message>
    <message>
        <source>Reads the text FILE and prints its encoding (detected or the one given), its number of lines and its size.</source>
        <translation>读取文本文件，显示其编码（识别出的或指定的）、行数和大小。</translation>
    </message>
    <message>
        <source>Prints {&quot;encoding&quot;, &quot;lines&quot;} as one line of JSON instead.</source>
        <translation>改为输出一行 JSON：{&quot;encoding&quot;, &quot;lines&quot;}。</translation>
    </message>
    <message>
        <source>encoding: %1
lines: %2
size: %3</source>
        <translation>编码：%1
行数：%2
大小：%3</translation>
    </message>
    <message>
        <source>no .txt file in the folder %1</source>
        <translation>文件夹 %1 中没有 .txt 文件</translation>
    </message>
    <message>
        <source>unknown command: %1</source>
        <translation>未知命令：%1</translation>
    </message>
    <message>
        <source>invalid value for --%1: &quot;%2&quot; (%3)</source>
        <translation>--%1 的值无效：“%2”（%3）</translation>
    </message>
    <message>
        <source>expected a whole number of digits</source>
        <translation>应为由数字组成的整数</translation>
    </message>
    <message>
        <source>expected A|B, two whole numbers such as 10|5</source>
        <translation>应为 A|B 形式的两个整数，如 10|5</translation>
    </message>
    <message>
        <source>N</source>
        <translation>数</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>WORDS</source>
        <translation>词</translation>
    </message>
    <message>
        <source>How volumes are found (default normal). normal: volume headings in the text, else volumes made from the chapter list; none: one volume; from-chapters: volumes made from the chapter list; forced: a volume every --volume-size chapters.</source>
        <translation>分卷方式（默认 normal）。normal：按文本中的卷标题分卷，没有时从章列表分卷；none：不分卷；from-chapters：从章列表分卷；forced：每 --volume-size 章强制分一卷。</translation>
    </message>
    <message>
        <source>Text before the number of a volume heading (default 第).</source>
        <translation>卷标题中数字前的文字（默认 第）。</translation>
    </message>
    <message>
        <source>Words after the number of a volume heading, separated by / , \ or | (default 部/卷).</source>
        <translation>卷标题中数字后的词，用 / , \ 或 | 分隔（默认 部/卷）。</translation>
    </message>
    <message>
        <source>Longest volume title after the volume word, in characters (default 25).</source>
        <translation>卷名在卷字之后的最大字数（默认 25）。</translation>
    </message>
    <message>
        <source>Chapters per volume when volumes are forced (default 50).</source>
        <translation>强制分卷时每卷的章数（默认 50）。</translation>
    </message>
    <message>
        <source>How chapter headings are found (default text). text: prefix, number and chapter word, such as 第12章; digits: lines that begin with digits; separator: the line above each separator line.</source>
        <translation>识别章标题的方式（默认 text）。text：前缀、数字和章字，如 第12章；digits：以数字开头的行；separator：每条分隔线上面的一行。</translation>
    </message>
    <message>
        <source>Text before the number of a chapter heading (default 第).</source>
        <translation>章标题中数字前的文字（默认 第）。</translation>
    </message>
    <message>
        <source>Words after the number of a chapter heading, separated by / , \ or | (default 章/回/节).</source>
        <translation>章标题中数字后的词，用 / , \ 或 | 分隔（默认 章/回/节）。</translation>
    </message>
    <message>
        <source>Longest chapter title after the chapter word, in characters (default 25).</source>
        <translation>章名在章字之后的最大字数（默认 25）。</translation>
    </message>
    <message>
        <source>Longest number part of a chapter heading, 9 or 19 (default 9).</source>
        <translation>章标题中数字部分的最大长度，9 或 19（默认 9）。</translation>
    </message>
    <message>
        <source>With --chapter-rule digits: text that must follow the leading digits (default none).</source>
        <translation>用于 --chapter-rule digits：开头数字之后必须出现的文字（默认无）。</translation>
    </message>
    <message>
        <source>With --chapter-rule digits: how many leading digits a heading has, 0 for any (default 0).</source>
        <translation>用于 --chapter-rule digits：标题开头数字的位数，0 表示任意（默认 0）。</translation>
    </message>
    <message>
        <source>With --chapter-rule digits: longest title after the digits (default 25).</source>
        <translation>用于 --chapter-rule digits：数字之后标题的最大字数（默认 25）。</translation>
    </message>
    <message>
        <source>With --chapter-rule separator: the separator line below each heading (default ------------).</source>
        <translation>用于 --chapter-rule separator：每个标题下面的分隔线（默认 ------------）。</translation>
    </message>
    <message>
        <source>Words that open extra chapters before the first chapter, such as 简介/楔子 (default: key OtherZhang of the settings, 简介/楔子/内容简介/序章/番外).</source>
        <translation>在第一章之前开启额外章节的词，如 简介/楔子（默认：设置中的 OtherZhang 键，简介/楔子/内容简介/序章/番外）。</translation>
    </message>
    <message>
        <source>For this run only: keep the first A chapters and drop later chapters with fewer than B lines of text (default: key killzhang of the settings, 10|5).</source>
        <translation>仅本次运行：保留前 A 章，删除之后正文少于 B 行的章（默认：设置中的 killzhang 键，10|5）。</translation>
    </message>
    <message>
        <source>Keeps Chinese chapter numbers instead of writing digits.</source>
        <translation>保留中文章节数字，不改写为阿拉伯数字。</translation>
    </message>
    <message>
        <source>Looks for no extra chapters before the first one.</source>
        <translation>不在第一章之前查找额外章节。</translation>
    </message>
    <message>
        <source>Accepts number parts that are no Chinese or Arabic numerals.</source>
        <translation>接受不是中文或阿拉伯数字的数字部分。</translation>
    </message>
    <message>
        <source>Lists the volumes and chapters a text splits into.</source>
        <translation>列出文本分出的卷和章。</translation>
    </message>
    <message>
        <source>Loads FILE as the desktop&apos;s import does (decoding, advertisement removal, analysis) and prints every volume and its chapters, indented, each with the line number of its heading (the first line is 1), then the counts.</source>
        <translation>像桌面版导入一样加载文件（解码、删除广告、分析），逐卷列出卷和缩进的章，每项带标题所在的行号（第一行为 1），最后是数量。</translation>
    </message>
    <message>
        <source>Prints one line of JSON instead: {&quot;encoding&quot;, &quot;lines&quot;, &quot;book&quot;, &quot;message&quot;, &quot;ads&quot;}; &quot;book&quot; is the book model with its own keys (juanName, Page, id, next, list; item, pid, Page, next, id, index), titles in Base64; &quot;message&quot; is the final message, empty on success.</source>
        <translation>改为输出一行 JSON：{&quot;encoding&quot;, &quot;lines&quot;, &quot;book&quot;, &quot;message&quot;, &quot;ads&quot;}；&quot;book&quot; 是书的模型，使用其原有的键（juanName、Page、id、next、list；item、pid、Page、next、id、index），标题为 Base64；&quot;message&quot; 是最终消息，成功时为空。</translation>
    </message>
    <message>
        <source>usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>%1 books: %2 done, %3 failed; files written: %4; time: %5</source>
        <translation>共 %1 本：%2 本完成，%3 本失败；写出文件：%4 个；用时：%5</translation>
    </message>
    <message>
        <source>auto        detected: a byte-order mark, else the ANSI code page, else UTF-8
ansi        the code page of key AnsiCodePage in section system of the settings (default GB18030, which covers GBK)
utf8        UTF-8
unicode     UTF-16LE
bigunicode  UTF-16BE
any code page name that iconv knows, such as big5, gbk or gb18030 (see iconv --list)</source>
        <translation>auto        自动识别：先看字节顺序标记，再试 ANSI 代码页，再试 UTF-8
ansi        设置中 system 节 AnsiCodePage 键的代码页（默认 GB18030，涵盖 GBK）
utf8        UTF-8
unicode     UTF-16LE
bigunicode  UTF-16BE
以及 iconv 认识的任何代码页名称，如 big5、gbk 或 gb18030（见 iconv --list）</translation>
    </message>
    <message>
        <source>unknown encoding: %1 (auto, ansi, utf8, unicode, bigunicode or a code page name such as big5)</source>
        <translation>未知编码：%1（可用 auto、ansi、utf8、unicode、bigunicode 或代码页名称，如 big5）</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>A text with one rule per line, in UTF-8, in UTF-16 with a byte-order mark or in the ANSI code page; blanks at both ends are ignored, and so are empty lines, but a line of blanks only is refused with a message. Rules apply in order to every line.
  TEXT          deletes the first TEXT in the line (ASCII letters in any case)
  A*B           deletes from A to the first B after it, and every copy of that stretch
  *A  or  A*    deletes from the line start to A, or from A to the line end
  |SET|CORE     deletes CORE and the characters of SET right before it
  CORE|SET|     deletes CORE and the characters of SET right after it
  re:EXPR       deletes every match of the regular expression EXPR, which sees full-width
                letters and punctuation as ASCII; (?&amp;addr) matches a web address in any
                disguise, (?&amp;rest) the rest of the sentence up to its end mark
Example:
  &lt;strong&gt;*&lt;/strong&gt;
  &lt;a*/a&gt;
  本书首发*
  |123456789;|&amp;#*
  re:本站网址:(?&amp;addr)</source>
        <translation>每行一条规则的文本，可为 UTF-8、带字节顺序标记的 UTF-16 或 ANSI 代码页编码；忽略两端的空白和空行，但只含空白的行会被拒绝并给出提示。规则按顺序作用于每一行。
  文字          删除行中第一处该文字（ASCII 字母不分大小写）
  A*B           删除从 A 到其后第一个 B 的一段，以及该段的每个相同副本
  *A  或  A*    删除从行首到 A，或从 A 到行尾
  |字符集|核心  删除核心及紧挨在它前面的字符集中的字符
  核心|字符集|  删除核心及紧挨在它后面的字符集中的字符
  re:表达式     删除正则表达式的每一处匹配；表达式把全角字母和标点看作 ASCII；
                (?&amp;addr) 匹配各种伪装的网址，(?&amp;rest) 匹配到句末标点为止的余下部分
示例：
  &lt;strong&gt;*&lt;/strong&gt;
  &lt;a*/a&gt;
  本书首发*
  |123456789;|&amp;#*
  re:本站网址:(?&amp;addr)</translation>
    </message>
    <message>
        <source>a link to nothing</source>
        <translation>链接指向的文件不存在</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>这是一个文件夹</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>Loads each text as the desktop&apos;s import does, then writes TITLE.epub and converts it into TITLE.mobi, and into TITLE.azw3 when asked (see --formats and --azw3). A FOLDER stands for every .txt file in it. Several texts are converted at once, one per processor core; each book&apos;s result is reported as it ends, and books of equal titles get the names &quot;TITLE (2)&quot; and so on. The paths of the books written go to standard output, progress and the summary to standard error.
The MOBI is written by Quirn&apos;s own writer unless key converter of section system in the settings names a kindlegen-compatible program or ebook-convert; the converter used is printed on standard error.</source>
        <translation>像桌面版导入一样加载每个文本，然后写出“书名.epub”并转换为“书名.mobi”，需要时还转换为“书名.azw3”（见 --formats 和 --azw3）。文件夹代表其中所有 .txt 文件。多个文本同时转换，每个处理器核心一个；每本书完成时报告结果，书名相同的书依次命名为“书名 (2)”等。写出的电子书路径输出到标准输出，进度和总结输出到标准错误。
MOBI 由 Quirn 自带的写入程序生成，除非设置中 system 节的 converter 键指定了与 kindlegen 兼容的程序或 ebook-convert；所用的转换程序会输出到标准错误。</translation>
    </message>
    <message>
        <source>a whole number is needed</source>
        <translation>需要一个整数</translation>
    </message>
    <message>
        <source>out of range: at most %1</source>
        <translation>超出范围：最大为 %1</translation>
    </message>
    <message>
        <source>no rule setting finds chapters in this text</source>
        <translation>没有任何规则设置能在此文本中找到章节</translation>
    </message>
    <message>
        <source>Tries common rule settings on the text and prints the best, ranked, as options to add to the command.</source>
        <translation>在文本上尝试常用的规则设置，按优劣顺序列出最好的几种，以可加到命令中的选项形式输出。</translation>
    </message>
    <message>
        <source>LIST</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>The books to leave, separated by commas: epub, mobi and azw3 (default: key formats of section system in the settings, epub,mobi). The EPUB is always made first and removed at the end when epub is not listed.</source>
        <translation>要留下的电子书，用逗号分隔：epub、mobi 和 azw3（默认：设置中 system 节的 formats 键，epub,mobi）。EPUB 总是先制作，未列出 epub 时最后删除。</translation>
    </message>
    <message>
        <source>Also writes TITLE.azw3, the Kindle book with the chosen typography as a style sheet.</source>
        <translation>同时写出“书名.azw3”，即以所选排版为样式表的 Kindle 电子书。</translation>
    </message>
    <message>
        <source>--epub-only excludes --formats and --azw3</source>
        <translation>--epub-only 不能与 --formats 和 --azw3 同时使用</translation>
    </message>
    <message>
        <source>--formats takes a list of epub, mobi and azw3, such as epub,mobi,azw3; not %1</source>
        <translation>--formats 需要由 epub、mobi 和 azw3 组成的列表，例如 epub,mobi,azw3；而不是 %1</translation>
    </message>
    <message>
        <source>The EPUB version of the book (default: key epubVersion of section system in the settings, 2). EPUB 3 adds a navigation document and keeps toc.ncx for older readers.</source>
        <translation>书籍的 EPUB 版本（默认：设置文件 system 节的 epubVersion 键，2）。EPUB 3 增加导航文档，并保留 toc.ncx 供旧阅读器使用。</translation>
    </message>
    <message>
        <source>Sets the text in vertical lines read right to left (default: key vertical of section system). The book is EPUB 3 then; the MOBI stays horizontal.</source>
        <translation>文字竖排，从右向左阅读（默认：system 节的 vertical 键）。此时书籍为 EPUB 3；MOBI 仍为横排。</translation>
    </message>
    <message>
        <source>Sets the text in horizontal lines, whatever the settings say.</source>
        <translation>文字横排，不论设置如何。</translation>
    </message>
    <message>
        <source>Embeds the TrueType/OpenType font FILE (.ttf, .otf or a .ttc collection; a bare file name is also looked for among the installed fonts) in the EPUB and the AZW3, cut down to the characters the book uses (default: key fontFile of section system; none). The MOBI keeps the reader's fonts.</source>
        <translation>把 TrueType/OpenType 字体文件（.ttf、.otf 或 .ttc 字体集合；只给文件名时也在已安装的字体中查找）裁剪到书中用到的字后嵌入 EPUB 和 AZW3（默认：system 节的 fontFile 键；不嵌入）。MOBI 使用阅读器自带字体。</translation>
    </message>
    <message>
        <source>The face of a font collection to embed, counted from 0 (default: 0, the first).</source>
        <translation>要嵌入的字体集合中的字体序号，从 0 数起（默认：0，第一个）。</translation>
    </message>
    <message>
        <source>Embeds no font, whatever the settings say.</source>
        <translation>不嵌入字体，不论设置如何。</translation>
    </message>
    <message>
        <source>expected 2 or 3</source>
        <translation>应为 2 或 3</translation>
    </message>
    <message>
        <source>--vertical and --horizontal exclude each other</source>
        <translation>--vertical 和 --horizontal 不能同时使用</translation>
    </message>
    <message>
        <source>--font and --no-font exclude each other</source>
        <translation>--font 和 --no-font 不能同时使用</translation>
    </message>
    <message>
        <source>expected a whole number from 0</source>
        <translation>应为从 0 起的整数</translation>
    </message>
    <message>
        <source>cannot embed the font %1</source>
        <translation>无法嵌入字体 %1</translation>
    </message>
    <message>
        <source>Vertical writing needs EPUB 3: the book is written as EPUB 3.</source>
        <translation>竖排需要 EPUB 3：本书按 EPUB 3 生成。</translation>
    </message>
    <message>
        <source>The MOBI book has no vertical writing and no embedded font: they are ignored there.</source>
        <translation>MOBI 书籍不支持竖排和嵌入字体：MOBI 中将忽略这两项。</translation>
    </message>
</context>
</TS>

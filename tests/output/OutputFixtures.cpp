/*
 * Builds the sample workspace for the output tests. It sets a fixed book name, author and work
 * folder, and ten text lines. It then adds two volumes whose chapters are placed into those lines
 * by numbers given in their initialisers.
 */
#include "OutputFixtures.h"

Workspace sampleWorkspace(const QString &workDir)
{
    Workspace workspace;
    workspace.Parm.BookPram.BookName = QStringLiteral("测试之书");
    workspace.Parm.BookPram.ZZName = QStringLiteral("作者");
    workspace.Parm.BookPram.WorkDir = workDir;
    workspace.TxtLines = {
        QStringLiteral("第一卷 开端"),
        QStringLiteral("第1章 起始"),
        QStringLiteral("  正文一 a < b & c"),
        QString(),
        QStringLiteral("　　第二行"),
        QStringLiteral("第2章 继续"),
        QStringLiteral("内容"),
        QStringLiteral("第二卷 终局"),
        QStringLiteral("第3章 x|结尾"),
        QStringLiteral("最后一行"),
    };
    Volume first{QStringLiteral("第一卷 开端"), 0, 1, 7, {}};
    // The last chapter of each volume takes lastChapterIndex as its final field, while the chapter
    // before it takes 0.
    first.list = {Chapter{QStringLiteral("第1章 起始"), 1, 1, 5, 1, 0},
                  Chapter{QStringLiteral("第2章 继续"), 1, 5, 8, 2, lastChapterIndex}};
    Volume second{QStringLiteral("第二卷 终局"), 7, 2, 10, {}};
    second.list = {Chapter{QStringLiteral("第3章 x|结尾"), 2, 8, 10, 3, lastChapterIndex}};
    workspace.BookJson = {first, second};
    return workspace;
}

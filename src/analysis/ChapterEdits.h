#pragma once

// The three edits of one chapter from the chapter tree: rename it, merge it into the chapter
// before it, delete its text. Each names the chapter by the copy the tree item holds and
// leaves the model normalised.

#include "core/BookModel.h"
#include "core/Workspace.h"

// The live chapter of the model with the copy's volume ("pid") and "id"; null when the copy
// is no longer in the model.
Chapter *FindItem(Book &book, const Chapter &copy);

// Sets the title (trimmed; an empty title is allowed). A chapter no longer in the model
// changes nothing and is not normalised.
void RenameItem(Workspace &workspace, const Chapter &copy, const QString &title);

// Removes the chapter's heading, so its lines become the end of the chapter before it. The
// model is normalised even when the chapter was not found.
void MergeItem(Workspace &workspace, const Chapter &copy);

// Blanks the chapter's lines, heading included; pruning then decides whether the emptied
// chapter stays. A chapter no longer in the model changes nothing.
void DelItemText(Workspace &workspace, const Chapter &copy);

#pragma once

// The import job, the load-and-parse pipeline every import runs: decode the file into
// TxtLines, remove advertisements, analyse volumes and chapters into BookJson. It runs on a
// worker thread and reaches the window only through its host.
//
// The job works on a snapshot of the workspace, with the rule panel read into the snapshot's
// Parm by the host, and answers the workspace it produced; a cancelled or broken run produces
// none, so the workspace it started from stays as it was.

#include "adfilter/AdParm.h"
#include "core/Settings.h"
#include "core/UserMessage.h"
#include "core/Workspace.h"
#include "jobs/JobStatus.h"
#include "jobs/PipelineHost.h"
#include "text/EncodingLabel.h"
#include "text/ReplaceRules.h"

#include <optional>
#include <stop_token>

struct LoadRequest {
    LoadMode mode = LoadMode::Auto;
    bool Load = true; // false: analyse the lines already loaded again
    // Pruning limits for this run instead of the settings file's.
    std::optional<KillZhangLimits> prune;
    // The code page that Ansi stands for in this load; empty: the settings' AnsiCodePage.
    QString ansiCodePage;
    // Named by the hint that follows "无法识别TXT编码".
    EncodingChoice encodingChoice = EncodingChoice::Selector;
    // Run over the lines after the advertisement removal, before the analysis, so that a
    // heading a rule renames is found as renamed.
    QList<ReplaceRule> replacements = {};
    // A text of fewer lines is refused, too short for a book of its own.
    qsizetype minimumLines = 10;
};

struct LoadOutcome {
    // Done when the run reached a book with chapters and the tree was rebuilt.
    JobStatus status = JobStatus::Failed;
    // The message the run collected; empty when the overlay closed by itself. Every
    // non-empty message is shown with an OK button, whatever buttons it names.
    UserMessage message;
    // What the load produced; the request's mode when the lines were only analysed again.
    LoadMode encoding = LoadMode::None;
    // Names the lines read in another code page and those that did not decode; empty for a
    // text read right. The final message starts with it too.
    QString decodingWarning;
    // Lines fewer after rejoining the paragraphs of a hard-wrapped text.
    qsizetype rejoinedLines = 0;
    // Names the pictures of an e-book that its lines cannot carry; empty otherwise. The final
    // message starts with it too.
    QString pictureNote;
    // Lines changed by the advertisement removal, and what it removed from each.
    qsizetype adLines = 0;
    TADParm adChanges;
    // Replacements each rule of the request made.
    QList<qsizetype> replacementCounts;
    // The heading pattern learned from the text when the rules found no chapter in it, as the
    // user reads it (【{一}】, ☆、); empty when the rules found the chapters.
    QString learnedHeading;
    // One error text for each rule of the request that gave up on some line.
    QStringList replacementFailures;
    // The book model the run left in the workspace (unchanged when cancelled).
    Book book;
    // The run reached a book with chapters and the tree was rebuilt.
    bool parsed = false;
    // The text was analysed, but the rules found no chapter heading in it.
    bool noChapters = false;
    // The file gave no text to analyse (not text, empty, unknown encoding, too few lines): a
    // window keeps the book it shows.
    bool refused = false;
    // What the workspace becomes; absent when the run was cancelled or broken.
    std::optional<Workspace> workspace;
};

// What the window tells a reader whose rules found no chapter heading: what to try next.
QString noChaptersAdvice();

// Whether there is a file to load; a request without one is ignored.
bool canLoad(const Workspace &workspace);

// Runs one request to its end and answers its outcome; the overlay either closed or shows the
// final message. When stop is requested the run ends at the next step or line batch with
// status Cancelled: the overlay closes and the workspace is untouched; a tree the run rebuilt
// is the host's to refill from the workspace.
// The outcome's workspace is the caller's to take; a worker hands it to the interface thread.
LoadOutcome loadSnapshot(Workspace snapshot, const LoadRequest &request, PipelineHost &host,
                         const std::stop_token &stop = {});
// The same for a caller that owns workspace on this thread: it takes the outcome's workspace.
LoadOutcome runLoadPipeline(Workspace &workspace, const LoadRequest &request, PipelineHost &host,
                            const std::stop_token &stop = {});

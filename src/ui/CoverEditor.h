#pragma once

// The cover editor of the setup page: shows the book's cover and offers the ways to obtain
// one (a picture search by book name, the clipboard, a file, a dropped file), the title
// overlay and a display-only grey scale. The cover it holds is the book's cover.

#include "core/SettingsFile.h"
#include "core/Vars.h"
#include "cover/CoverDecode.h"
#include "ui/JobRunner.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class CoverThumbnail;
class CoverView;
class CoverWaitOverlay;
class IconButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class TFrameImage : public QWidget {
    Q_OBJECT
public:
    // Searches and decodes run as background jobs of jobs; settings names the cover server.
    TFrameImage(MobiParm &parm, SettingsFile settings, JobRunner &jobs, QWidget *parent = nullptr);

    // Searches pictures for BookName on the cover server of the settings (key Web/coverServer);
    // without a server the default cover with the title is made at once.
    void GetImageNet();
    void RemoveImageList();
    void DefaultCoverWithTitle();

    void pastePicture();
    // Opens the file dialog; the chosen picture becomes the cover.
    void importPicture();
    // Draws the book name and author on the cover without its title: pressing it again, or
    // after the name changed, never leaves an older title underneath.
    void drawTitle();

    // Grey-scale display of the cover and the colour icon; the cover itself keeps its colours.
    void setGreyDisplay(bool grey);
    bool greyDisplay() const;
    // Sizes the cover box after the cover size changed.
    void relayoutCover();

    const QImage &cover() const;
    // Whether the cover is the default one with the book's names, which each book made draws
    // for itself (in its script, with the title of its part).
    bool isDefaultCover() const;
    bool isSearching() const { return m_search.has_value(); }
    QList<CoverThumbnail *> thumbnails() const;
    // The message about the last picture that could not be used; empty when there is none.
    QString notice() const;

signals:
    void coverChanged();
    void searchFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCover(const QImage &picture);
    // Takes a copy: the plain picture may be the one it replaces.
    void setTitledCover(QImage plain);
    void showNotice(const QString &text);
    void usePicture(std::function<DecodedPicture()> decode);
    void loadPictureFile(const QString &path);
    void addThumbnail(const QImage &fitted, QSize original);
    void selectThumbnail(CoverThumbnail *thumbnail);
    void finishSearch();

    MobiParm &m_parm;
    const SettingsFile m_settings;
    JobRunner &m_jobs;
    QLabel *m_heading;
    IconButton *Image1;
    IconButton *Image2;
    IconButton *Image3;
    IconButton *Image4;
    IconButton *Image5;
    CoverView *img1;
    CoverWaitOverlay *NetBoxInfo;
    QScrollArea *vrtscrlbx1;
    QVBoxLayout *m_thumbnailColumn;
    QLabel *m_notice;
    // The cover as it was before a title was drawn on it.
    QImage m_plainCover;
    // The search under way; pictures of an earlier one (another title) are dropped.
    std::optional<JobRunner::JobId> m_search;
    quint64 m_searchGeneration = 0;
    int m_searchFailures = 0;
    quint64 m_pictureRequest = 0;
    // The title, author and size of the default cover last drawn, and that picture.
    std::tuple<QString, QString, QSize> m_titledDefault;
    qint64 m_titledDefaultKey = 0;
};

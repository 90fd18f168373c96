#ifndef QUILLON_CORE_PROXY_FOLDERKEYOPENER_H
#define QUILLON_CORE_PROXY_FOLDERKEYOPENER_H

#include <type_traits>

#include "abstractviewwindow.h"
#include "folderkey3.pb.h"
#include "folderkeyreader.h"

class DocumentBrowserView;
class FolderKeysView;

// Decides whether the holder of a folder key may use it now and, if so, opens
// the folder: it checks the key's conditions at this moment and asks for the
// passcode when the key has one, then sends the request of the window that
// asked. A refusal is one warning and nothing is sent. Unlike a document key,
// a folder key keeps its emphasis.
//
// Made on the caller's stack around one key, which must outlive it; the window
// is used only as the parent of the keypad and the warnings and as the sender
// of the request.
class FolderKeyOpener
{
public:
    explicit FolderKeyOpener(const kvis::data::FolderKey& key);
    // The opener's reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    FolderKeyOpener(const kvis::data::FolderKey&&) = delete;
    ~FolderKeyOpener();

    // open(DocumentBrowserView*): asks for the holder's keys to the folders
    // below the key's folder with (39, -6).
    // open(FolderKeysView*): asks for a new document browser over the key
    // with the local request (-26, -36); the browser opens the key again.
    // Both answer true exactly when the request was sent. The window is taken
    // as its view-window base at the call, where its class is complete, so
    // this library needs none of the windows' headers.
    template <typename View, std::enable_if_t<std::is_same_v<View, DocumentBrowserView>, int> = 0>
    bool open(View* view) const
    {
        return openSubfolderKeys(view);
    }

    template <typename View, std::enable_if_t<std::is_same_v<View, FolderKeysView>, int> = 0>
    bool open(View* view) const
    {
        return openBrowserWindow(view);
    }

private:
    bool openSubfolderKeys(AbstractViewWindow* window) const;
    bool openBrowserWindow(AbstractViewWindow* window) const;

    FolderKeyReader m_reader;
};

#endif

#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYOPENER_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYOPENER_H

#include <type_traits>

#include <QWidget>

#include "abstractviewwindow.h"
#include "documentkey3.pb.h"
#include "documentkeyreader.h"

class DocumentBrowserView;
class DocumentKeysView;
class MessageReaderView;

// Decides whether the holder of a document key may use it now and, if so,
// opens the key's document: it checks the key's conditions at this moment,
// asks for the passcode when the key has one, then asks the server for the key
// with (36, -35), whose reply opens the document in an editor window, and
// finally clears the key's emphasis with (52, -33) when it was set. A refusal
// is one warning and nothing is sent.
//
// Made on the caller's stack around one key, which must outlive it. The
// document browser, the document keys window and the message reader open keys
// alike: each passes itself, and the window is used only as the parent of the
// keypad and the warnings and as the sender of the requests.
class DocumentKeyOpener : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentKeyOpener(const kvis::data::DocumentKey& key);
    // The opener's reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    DocumentKeyOpener(const kvis::data::DocumentKey&&) = delete;
    ~DocumentKeyOpener() override;

    // open(DocumentBrowserView*), open(DocumentKeysView*) and
    // open(MessageReaderView*): true exactly when (36, -35) was sent. The
    // window is taken as its view-window base at the call, where its class is
    // complete, so this library needs none of the windows' headers.
    template <typename View, std::enable_if_t<std::is_same_v<View, DocumentBrowserView>
                                                  || std::is_same_v<View, DocumentKeysView>
                                                  || std::is_same_v<View, MessageReaderView>,
                                              int> = 0>
    bool open(View* view) const
    {
        return openThrough(view);
    }

    // What became of the document a key asked for, as the one that opens
    // editors reports it while the request is on the bus.
    enum class Opening { NotAnswered, Opened, Unreadable, NotOpened };
    static void reportOpening(Opening opening);
    // What became of the last open() of this opener: the key's emphasis is
    // cleared only when the document opened.
    Opening opening() const { return m_opening; }

private:
    bool openThrough(AbstractViewWindow* window) const;

    DocumentKeyReader m_reader;
    mutable Opening m_opening = Opening::NotAnswered;
};

#endif

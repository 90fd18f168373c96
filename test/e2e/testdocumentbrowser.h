#ifndef QUILLON_TEST_E2E_TESTDOCUMENTBROWSER_H
#define QUILLON_TEST_E2E_TESTDOCUMENTBROWSER_H

#include <string>
#include <vector>

#include "abstractbrowserview.h"
#include "buscodes.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "groupkey3.pb.h"
#include "mainpanelistwidget.h"
#include "sidepanelistwidget.h"
#include "user3.pb.h"

// A document browser of the test tree, built on the browser template with the
// real panes and joined to the real bus: it opens the home folder, the home
// groups, a group's users and a user's keys as the program's browser will, by
// requests down the bus, and fills its main pane from the replies to its own
// requests only. Moves are recorded, not sent.
class TestDocumentBrowser : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
    Q_OBJECT

public:
    TestDocumentBrowser();
    ~TestDocumentBrowser() override;

    MainPaneListWidget* mainPane() const { return m_mainPane; }
    SidePaneListWidget* sidePane() const { return m_sidePane; }

    // Each lists into the main pane without emptying it first.
    void listFolder(int folderId);
    void listGroupKeys();
    void listUsers(const kvis::data::GroupKey& groupKey);
    void listKeysOf(const kvis::data::User& user);

    struct Move
    {
        kvis::data::Document document;
        int folderId;
    };
    std::vector<Move> moves;

public slots:
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(), const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0, const std::string& reply = std::string()) override;

    // The side pane's and main pane's open signals: the pane is emptied first.
    void openHomeFolder();
    void openFolder(const kvis::data::Folder& folder);
    void openHomeGroups();
    void openGroupKey(const kvis::data::GroupKey& groupKey);
    void openUser(const kvis::data::User& user);
    void moveDocument(const kvis::data::Document& document, int folderId);

private:
    void request(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload);

    bool m_requesting = false;
};

#endif

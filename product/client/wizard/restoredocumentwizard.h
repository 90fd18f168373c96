#ifndef QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTWIZARD_H
#define QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTWIZARD_H

#include <string>

#include <QString>
#include <QWizard>

#include "dbid.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "metatypes.h"

// Lets the user pick a revision of a document he or she deleted and the
// folder to restore it in. The wizard only looks things up; the console
// sends the restore with what getDocument() and getDocumentFolderId() hand
// back. The pages reach the result only through the three properties.
class RestoreDocumentWizard : public QWizard
{
    Q_OBJECT
    Q_PROPERTY(kvis::data::Document document READ getDocument WRITE setDocument)
    Q_PROPERTY(int documentFolderId READ documentFolderIdValue WRITE setDocumentFolderIdValue)
    Q_PROPERTY(QString documentFolderName READ getDocumentFolderName WRITE setDocumentFolderName)

public:
    // What a look-up of a document name in a folder found.
    enum class NameLookup
    {
        Free,
        Taken,
        // No answer that could be read: nothing is known about the folder.
        Failed
    };

    explicit RestoreDocumentWizard(QWidget* parent);
    ~RestoreDocumentWizard() override;

    kvis::data::Document getDocument() const;
    void setDocument(const kvis::data::Document& document);
    DbId getDocumentFolderId() const;
    void setDocumentFolderId(DbId folderId);
    QString getDocumentFolderName() const;
    void setDocumentFolderName(const QString& folderName);

    // The folder with that id, or an empty record when the server does not
    // return exactly one. `read`, when given, says whether the server's
    // answer was read whole: an empty record then means no such folder.
    static kvis::data::Folder GetFolder(int folderId, bool* read = nullptr);
    // Whether the folder holds a document named exactly `name`.
    static NameLookup LookUpDocumentName(int folderId, const std::string& name);
    // True only when the name is known to be taken.
    static bool IsFolderParentOfDocumentName(int folderId, const std::string& name);
    static bool IsFolderParentOfDocument(int folderId, int documentId);

private:
    int documentFolderIdValue() const;
    void setDocumentFolderIdValue(int folderId);

    kvis::data::Document m_document;
    DbId m_documentFolderId;
    QString m_documentFolderName;
};

#endif

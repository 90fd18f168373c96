#include "documentkeyopener.h"

#include <QPointer>

#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "buscodes.h"
#include "documentkeyvalidator.h"
#include "keyopening.h"
#include "registry.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "timezonedatabase.h"
#include "updatedocumentkeyrequest3.pb.h"

namespace {

// Set while a key request of an opener is on the bus; the reply arrives inside
// the emit.
DocumentKeyOpener::Opening* s_opening = nullptr;

bool ValidateDocumentKeyConditions(const DocumentKeyReader& reader, AbstractViewWindow* window)
{
    const DocumentKeyValidator validator(
        reader, ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase());
    return keyopening::ConditionsAllowOpening(validator.conditions(), window);
}

bool ValidateDocumentKeyPassword(const DocumentKeyReader& reader, AbstractViewWindow* window)
{
    return keyopening::PasscodeAllowsOpening(reader.password(), window);
}

bool OpenDocumentKey(const DocumentKeyReader& reader, AbstractViewWindow* window)
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(reader.documentId());
    request.set_document_key_user_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    std::string payload;
    if (!request.SerializeToString(&payload))
        return false;
    emit window->deliverRequest(common::op::SELECT_DOCUMENT_KEY, common::tag::OPEN_DOCUMENT, payload);
    return true;
}

// The key has now been used, so it is no longer shown in bold.
void DisablePropertyEmphasizeName(const DocumentKeyReader& reader, AbstractViewWindow* window)
{
    if (!reader.property(DocumentKeyProxy::PropertyEmphasizeName))
        return;
    // The key's ids and its new properties only: the copy in hand may be
    // older than the server's, and the rest of it is the owner's to change.
    const kvis::data::DocumentKey& held = static_cast<const kvis::data::DocumentKey&>(reader);
    kvis::data::UpdateDocumentKeyRequest request;
    kvis::data::DocumentKey* key = request.mutable_document_key();
    if (held.document_key_document().has_document_id())
        key->mutable_document_key_document()->set_document_id(held.document_key_document().document_id());
    if (held.document_key_user().has_user_id())
        key->mutable_document_key_user()->set_user_id(held.document_key_user().user_id());
    key->set_document_key_properties(reader.properties() & ~(1 << DocumentKeyProxy::PropertyEmphasizeName));
    std::string payload;
    if (!request.SerializeToString(&payload))
        return;
    emit window->deliverRequest(common::op::UPDATE_DOCUMENT_KEY, common::tag::EMPHASIZE_NAME, payload);
}

} // namespace

DocumentKeyOpener::DocumentKeyOpener(const kvis::data::DocumentKey& key) : QWidget(nullptr), m_reader(key) {}

DocumentKeyOpener::~DocumentKeyOpener() = default;

bool DocumentKeyOpener::openThrough(AbstractViewWindow* window) const
{
    // The window's lists may be rebuilt while the keypad or a warning waits,
    // and the reply to the key request is delivered before its emit returns:
    // either can replace the record the reader views. Every step works on the
    // key as it was checked, so a request never goes out for another key.
    const kvis::data::DocumentKey key = m_reader;
    const DocumentKeyReader reader(key);
    if (!ValidateDocumentKeyConditions(reader, window))
        return false;
    if (!ValidateDocumentKeyPassword(reader, window))
        return false;
    QPointer<AbstractViewWindow> alive(window);
    Opening opening = Opening::NotAnswered;
    Opening* const outer = s_opening;
    s_opening = &opening;
    const bool sent = OpenDocumentKey(reader, window);
    s_opening = outer;
    m_opening = opening;
    if (!sent)
        return false;
    // The key counts as used only once its document is open.
    if (opening == Opening::Opened && alive)
        DisablePropertyEmphasizeName(reader, window);
    return true;
}

void DocumentKeyOpener::reportOpening(Opening opening)
{
    if (s_opening != nullptr)
        *s_opening = opening;
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FailureNotice</name>
    <message>
        <source>ChangeMadeAfterAll</source>
        <translation>The server&apos;s answer could not be read, but the change was made.</translation>
    </message>
    <message>
        <source>ChangeNotMadeAfterAll</source>
        <translation>The server&apos;s answer could not be read; the change was not made.</translation>
    </message>
    <message>
        <source>SessionEndedByServer</source>
        <translation>The server has ended this session: log off, then log on again.</translation>
    </message>
    <message>
        <source>CreateNotSent</source>
        <translation>What the server holds there could not be read first; nothing was created.</translation>
    </message>
    <message>
        <source>ItemUnreadable</source>
        <translation>The server sent the item, but it could not be read.</translation>
    </message>
    <message>
        <source>ItemRefused</source>
        <translation>The server refused to send the item; it could not be opened.</translation>
    </message>
    <message>
        <source>ItemNotAnswered</source>
        <translation>The server did not answer; the item could not be opened.</translation>
    </message>
    <message>
        <source>ChangeOutcomeUnknown</source>
        <translation>The server&apos;s answer could not be read; the change may have been made.</translation>
    </message>
    <message>
        <source>ListingFailed</source>
        <translation>The listing could not be read from the server; what is shown may be incomplete.</translation>
    </message>
    <message>
        <source>ListingNotReadAgain</source>
        <translation>The server did not answer, so the listing was not read again; it may be out of date.</translation>
    </message>
    <message>
        <source>ListingMayBeOutOfDate</source>
        <translation>The listing could not be read again from the server; it may be out of date.</translation>
    </message>
    <message>
        <source>EarlierChangeMadeAfterAll</source>
        <translation>The server&apos;s answer to an earlier change of this record could not be read, but that change was made.</translation>
    </message>
    <message>
        <source>EarlierChangeNotMadeAfterAll</source>
        <translation>The server&apos;s answer to an earlier change of this record could not be read; that change was not made.</translation>
    </message>
    <message>
        <source>DocumentAlreadyDeleted</source>
        <translation>The document was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
    <message>
        <source>FolderAlreadyDeleted</source>
        <translation>The folder was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
    <message>
        <source>MessageAlreadyDeleted</source>
        <translation>The message was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
    <message>
        <source>MessageFolderAlreadyDeleted</source>
        <translation>The message folder was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
    <message>
        <source>GroupAlreadyDeleted</source>
        <translation>The group was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
    <message>
        <source>KeyAlreadyDeleted</source>
        <translation>The key was already deleted: the server&apos;s answer to its deletion could not be read, but the deletion was made.</translation>
    </message>
</context>
<context>
    <name>OutOfDateBar</name>
    <message>
        <source>ListingNotRead</source>
        <translation>The listing could not be read from the server; what is shown may be incomplete.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MessageBrowserView</name>
    <message>
        <source>MessageFolderNotCreated</source>
        <translation>The server did not create the message folder.</translation>
    </message>
    <message>
        <source>MessageFolderNotRenamed</source>
        <translation>The server did not rename the message folder.</translation>
    </message>
    <message>
        <source>MessageFolderNotDeleted</source>
        <translation>The server did not delete the message folder.</translation>
    </message>
    <message>
        <source>MessageNotCreated</source>
        <translation>The server did not create the message.</translation>
    </message>
    <message>
        <source>MessageNotMoved</source>
        <translation>The server did not move the message.</translation>
    </message>
    <message>
        <source>MessageNotDeleted</source>
        <translation>The server did not delete the message.</translation>
    </message>
    <message>
        <source>MessagePermissionsNotSaved</source>
        <translation>The server did not save the permissions of the message.</translation>
    </message>
    <message>
        <source>RecipientsNotRead</source>
        <translation>The recipients of some messages could not be read from the server; their To column is blank.</translation>
    </message>
    <message>
        <source>MessageNotMarkedRead</source>
        <translation>The server did not mark the message as read.</translation>
    </message>
</context>
<context>
    <name>MessageEditorView</name>
    <message>
        <source>MessageNotDeleted</source>
        <translation>The server did not delete the message.</translation>
    </message>
</context>
<context>
    <name>MessageViewer</name>
    <message>
        <source>RecipientsNotRead</source>
        <translation>(the recipients could not be read)</translation>
    </message>
</context>
<context>
    <name>MessageSearchDialog</name>
    <message>
        <source>SearchFailed</source>
        <translation>The search could not be made whole on the server: the messages listed may be incomplete or left from an earlier search.</translation>
    </message>
</context>
</TS>

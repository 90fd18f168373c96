<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DocumentSearchDialog</name>
    <message>
        <source>DocumentName</source>
        <translation>Document Name</translation>
    </message>
    <message>
        <source>SearchFailed</source>
        <translation>The search could not be made on the server: what is listed, if anything, is left from an earlier search and does not show what matches now.</translation>
    </message>
</context>
<context>
    <name>DocumentSearchEditor</name>
    <message>
        <source>DocumentContent</source>
        <translation>Document content</translation>
    </message>
    <message>
        <source>DocumentCreationDate</source>
        <translation>Document creation date</translation>
    </message>
    <message>
        <source>DocumentModificationDate</source>
        <translation>Document modification date</translation>
    </message>
    <message>
        <source>DocumentName</source>
        <translation>Document name</translation>
    </message>
</context>
<context>
    <name>FolderDocumentSearchDialog</name>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in '%1'</translation>
    </message>
</context>
<context>
    <name>FolderKeyDocumentSearchDialog</name>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in '%1'</translation>
    </message>
</context>
<context>
    <name>MessageSearchDialog</name>
    <message>
        <source>MessageFrom</source>
        <translation>Message From</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message Subject</translation>
    </message>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Messages</translation>
    </message>
</context>
<context>
    <name>MessageSearchEditor</name>
    <message>
        <source>MessageContent</source>
        <translation>Message content</translation>
    </message>
    <message>
        <source>MessageCreationDate</source>
        <translation>Message creation date</translation>
    </message>
    <message>
        <source>MessageFrom</source>
        <translation>Message from</translation>
    </message>
    <message>
        <source>MessageModificationDate</source>
        <translation>Message modification date</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message subject</translation>
    </message>
</context>
</TS>

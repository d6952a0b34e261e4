<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ByteCount</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message numerus="yes">
        <source>%n file(s) didn&apos;t come out of the zip (e.g. %1). Nothing was changed.</source>
        <translation>
            <numerusform>%n file didn&apos;t come out of the zip (e.g. %1). Nothing was changed.</numerusform>
            <numerusform>%n files didn&apos;t come out of the zip (e.g. %1). Nothing was changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%n file isn&apos;t in the zip (e.g. %1).</numerusform>
            <numerusform>%n files aren&apos;t in the zip (e.g. %1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The folder changed after zipping: %n file(s) differs from the zip (e.g. %1).</source>
        <translation>
            <numerusform>The folder changed after zipping: %n file differs from the zip (e.g. %1).</numerusform>
            <numerusform>The folder changed after zipping: %n files differ from the zip (e.g. %1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%n folder isn&apos;t in the zip (e.g. %1).</numerusform>
            <numerusform>%n folders aren&apos;t in the zip (e.g. %1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>So do %n other file(s) or folder(s).</source>
        <translation>
            <numerusform>So does %n other file or folder.</numerusform>
            <numerusform>So do %n other files or folders.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FooterText</name>
    <message numerus="yes">
        <source>%n zipped</source>
        <translation>
            <numerusform>%n zipped</numerusform>
            <numerusform>%n zipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unzipped</source>
        <translation>
            <numerusform>%n unzipped</numerusform>
            <numerusform>%n unzipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <translation>
            <numerusform>%n left</numerusform>
            <numerusform>%n left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s)</source>
        <translation>
            <numerusform>%n folder</numerusform>
            <numerusform>%n folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n zip(s)</source>
        <translation>
            <numerusform>%n zip</numerusform>
            <numerusform>%n zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%n folder couldn&apos;t be read</numerusform>
            <numerusform>%n folders couldn&apos;t be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %n Remaining</source>
        <translation>
            <numerusform>Zip %n Remaining</numerusform>
            <numerusform>Zip %n Remaining</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %n Remaining</source>
        <translation>
            <numerusform>Unzip %n Remaining</numerusform>
            <numerusform>Unzip %n Remaining</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %n Folder(s)</source>
        <translation>
            <numerusform>Zip %n Folder</numerusform>
            <numerusform>Zip %n Folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %n Zip(s)</source>
        <translation>
            <numerusform>Unzip %n Zip</numerusform>
            <numerusform>Unzip %n Zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in work</source>
        <translation>
            <numerusform>%n in work</numerusform>
            <numerusform>%n in work</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemRow</name>
    <message numerus="yes">
        <source>Unzipped %n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>Unzipped %n file → %1 (%2)</numerusform>
            <numerusform>Unzipped %n files → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>%n file → %1 (%2)</numerusform>
            <numerusform>%n files → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) · %1</source>
        <translation>
            <numerusform>%n file · %1</numerusform>
            <numerusform>%n files · %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ModeWords</name>
    <message numerus="yes">
        <source>Found %n CaptureOne folder(s) to zip instead.</source>
        <translation>
            <numerusform>Found %n CaptureOne folder to zip instead.</numerusform>
            <numerusform>Found %n CaptureOne folders to zip instead.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Found %n CaptureOne.zip file(s) to unzip instead.</source>
        <translation>
            <numerusform>Found %n CaptureOne.zip file to unzip instead.</numerusform>
            <numerusform>Found %n CaptureOne.zip files to unzip instead.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunEndNotice</name>
    <message numerus="yes">
        <source>%n zip(s) failed</source>
        <translation>
            <numerusform>%n zip failed</numerusform>
            <numerusform>%n zips failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) failed</source>
        <translation>
            <numerusform>%n folder failed</numerusform>
            <numerusform>%n folders failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %n zip(s)</source>
        <translation>
            <numerusform>Unzipped %n zip</numerusform>
            <numerusform>Unzipped %n zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipped %n folder(s)</source>
        <translation>
            <numerusform>Zipped %n folder</numerusform>
            <numerusform>Zipped %n folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFigures</name>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFooter</name>
    <message numerus="yes">
        <source>Retry %n Failed</source>
        <translation>
            <numerusform>Retry %n Failed</numerusform>
            <numerusform>Retry %n Failed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message numerus="yes">
        <source>%n link(s) not followed</source>
        <translation>
            <numerusform>%n link not followed</numerusform>
            <numerusform>%n links not followed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left by a removal that was cut short</source>
        <translation>
            <numerusform>%n left by a removal that was cut short</numerusform>
            <numerusform>%n left by a removal that was cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) couldn&apos;t be read (named above)</source>
        <translation>
            <numerusform>%n folder couldn&apos;t be read (named above)</numerusform>
            <numerusform>%n folders couldn&apos;t be read (named above)</numerusform>
        </translation>
    </message>
</context>
</TS>

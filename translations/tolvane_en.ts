<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AgeLimit</name>
    <message numerus="yes">
        <source>%Ln hour(s)</source>
        <translation>
            <numerusform>%Ln hour</numerusform>
            <numerusform>%Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln week(s)</source>
        <translation>
            <numerusform>%Ln week</numerusform>
            <numerusform>%Ln weeks</numerusform>
        </translation>
    </message>
</context>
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
    <name>CliRun</name>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>Unzipping %Ln zip, then deleting it; --after trash or keep to change that.</numerusform>
            <numerusform>Unzipping %Ln zips, then deleting them; --after trash or keep to change that.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>Zipping %Ln folder, then deleting it; --after trash or keep to change that.</numerusform>
            <numerusform>Zipping %Ln folders, then deleting them; --after trash or keep to change that.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>Unzipping %Ln zip, then moving it to the Trash; --after delete or keep to change that.</numerusform>
            <numerusform>Unzipping %Ln zips, then moving them to the Trash; --after delete or keep to change that.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>Zipping %Ln folder, then moving it to the Trash; --after delete or keep to change that.</numerusform>
            <numerusform>Zipping %Ln folders, then moving them to the Trash; --after delete or keep to change that.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>Unzipping %Ln zip and keeping it; --after delete or trash to change that.</numerusform>
            <numerusform>Unzipping %Ln zips and keeping them; --after delete or trash to change that.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>Zipping %Ln folder and keeping it; --after delete or trash to change that.</numerusform>
            <numerusform>Zipping %Ln folders and keeping them; --after delete or trash to change that.</numerusform>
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
        <source>%Ln zipped</source>
        <translation>
            <numerusform>%Ln zipped</numerusform>
            <numerusform>%Ln zipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unzipped</source>
        <translation>
            <numerusform>%Ln unzipped</numerusform>
            <numerusform>%Ln unzipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln failed</numerusform>
            <numerusform>%Ln failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left</source>
        <translation>
            <numerusform>%Ln left</numerusform>
            <numerusform>%Ln left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s)</source>
        <translation>
            <numerusform>%Ln zip</numerusform>
            <numerusform>%Ln zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%Ln folder couldn&apos;t be read</numerusform>
            <numerusform>%Ln folders couldn&apos;t be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Remaining</source>
        <translation>
            <numerusform>Zip %Ln Remaining</numerusform>
            <numerusform>Zip %Ln Remaining</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Remaining</source>
        <translation>
            <numerusform>Unzip %Ln Remaining</numerusform>
            <numerusform>Unzip %Ln Remaining</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Folder(s)</source>
        <translation>
            <numerusform>Zip %Ln Folder</numerusform>
            <numerusform>Zip %Ln Folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Zip(s)</source>
        <translation>
            <numerusform>Unzip %Ln Zip</numerusform>
            <numerusform>Unzip %Ln Zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln in work</source>
        <translation>
            <numerusform>%Ln in work</numerusform>
            <numerusform>%Ln in work</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Looked in %n folder(s)</source>
        <translation>
            <numerusform>Looked in %n folder</numerusform>
            <numerusform>Looked in %n folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sound (%1)</source>
        <translation>
            <numerusform>%Ln sound (%1)</numerusform>
            <numerusform>%Ln sound (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged (%1)</source>
        <translation>
            <numerusform>%Ln damaged (%1)</numerusform>
            <numerusform>%Ln damaged (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Remaining</source>
        <translation>
            <numerusform>Check %Ln Remaining</numerusform>
            <numerusform>Check %Ln Remaining</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Zip(s)</source>
        <translation>
            <numerusform>Check %Ln Zip</numerusform>
            <numerusform>Check %Ln Zips</numerusform>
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
        <source>%Ln zip(s) failed</source>
        <translation>
            <numerusform>%Ln zip failed</numerusform>
            <numerusform>%Ln zips failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) failed</source>
        <translation>
            <numerusform>%Ln folder failed</numerusform>
            <numerusform>%Ln folders failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %Ln zip(s)</source>
        <translation>
            <numerusform>Unzipped %Ln zip</numerusform>
            <numerusform>Unzipped %Ln zips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipped %Ln folder(s)</source>
        <translation>
            <numerusform>Zipped %Ln folder</numerusform>
            <numerusform>Zipped %Ln folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) damaged</source>
        <translation>
            <numerusform>%Ln zip damaged</numerusform>
            <numerusform>%Ln zips damaged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) sound</source>
        <translation>
            <numerusform>%Ln zip sound</numerusform>
            <numerusform>%Ln zips sound</numerusform>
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
    <message numerus="yes">
        <source>%1 in %Ln zip(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 in %Ln zip → %2; %3 → %4</numerusform>
            <numerusform>%1 in %Ln zips → %2; %3 → %4</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %Ln folder(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 in %Ln folder → %2; %3 → %4</numerusform>
            <numerusform>%1 in %Ln folders → %2; %3 → %4</numerusform>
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
        <source>%Ln link(s) not followed</source>
        <translation>
            <numerusform>%Ln link not followed</numerusform>
            <numerusform>%Ln links not followed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left by a removal that was cut short</source>
        <translation>
            <numerusform>%Ln left by a removal that was cut short</numerusform>
            <numerusform>%Ln left by a removal that was cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read (named above)</source>
        <translation>
            <numerusform>%Ln folder couldn&apos;t be read (named above)</numerusform>
            <numerusform>%Ln folders couldn&apos;t be read (named above)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then delete them.</source>
        <translation>
            <numerusform>Would unzip %Ln zip (%1), then delete it.</numerusform>
            <numerusform>Would unzip %Ln zips (%1), then delete them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then delete them.</source>
        <translation>
            <numerusform>Would zip %Ln folder (%1), then delete it.</numerusform>
            <numerusform>Would zip %Ln folders (%1), then delete them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>Would unzip %Ln zip (%1), then move it to the Trash.</numerusform>
            <numerusform>Would unzip %Ln zips (%1), then move them to the Trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>Would zip %Ln folder (%1), then move it to the Trash.</numerusform>
            <numerusform>Would zip %Ln folders (%1), then move them to the Trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1) and keep them.</source>
        <translation>
            <numerusform>Would unzip %Ln zip (%1) and keep it.</numerusform>
            <numerusform>Would unzip %Ln zips (%1) and keep them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1) and keep them.</source>
        <translation>
            <numerusform>Would zip %Ln folder (%1) and keep it.</numerusform>
            <numerusform>Would zip %Ln folders (%1) and keep them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would leave %Ln folder(s) alone, changed within %1.</source>
        <translation>
            <numerusform>Would leave %Ln folder alone, changed within %1.</numerusform>
            <numerusform>Would leave %Ln folders alone, changed within %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them would fail.</source>
        <translation>
            <numerusform>%Ln of them would fail.</numerusform>
            <numerusform>%Ln of them would fail.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) changed within %1</source>
        <translation>
            <numerusform>%Ln folder changed within %1</numerusform>
            <numerusform>%Ln folders changed within %1</numerusform>
        </translation>
    </message>
</context>
</TS>

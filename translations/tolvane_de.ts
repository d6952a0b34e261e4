<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AfterAction</name>
    <message>
        <source>Delete originals</source>
        <translation>Originale löschen</translation>
    </message>
    <message>
        <source>Move originals to Trash</source>
        <translation>Originale in den Papierkorb</translation>
    </message>
    <message>
        <source>Keep originals</source>
        <translation>Originale behalten</translation>
    </message>
    <message>
        <source>Delete zips</source>
        <translation>ZIPs löschen</translation>
    </message>
    <message>
        <source>Move zips to Trash</source>
        <translation>ZIPs in den Papierkorb</translation>
    </message>
    <message>
        <source>Keep zips</source>
        <translation>ZIPs behalten</translation>
    </message>
</context>
<context>
    <name>AgeLimit</name>
    <message numerus="yes">
        <source>%Ln hour(s)</source>
        <translation>
            <numerusform>%Ln Stunde</numerusform>
            <numerusform>%Ln Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln Tag</numerusform>
            <numerusform>%Ln Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln week(s)</source>
        <translation>
            <numerusform>%Ln Woche</numerusform>
            <numerusform>%Ln Wochen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ByteCount</name>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>PB</translation>
    </message>
    <message>
        <source>EB</source>
        <translation>EB</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version anzeigen.</translation>
    </message>
    <message>
        <source>List every step a run would take, and change nothing.</source>
        <translation>Jeden Schritt eines Durchlaufs auflisten und nichts ändern.</translation>
    </message>
    <message>
        <source>What becomes of each source once its result is proven: delete, trash or keep. Default: the window&apos;s setting, now %1 for zip and %2 for unzip.</source>
        <translation>Was mit jeder Quelle geschieht, sobald ihr Ergebnis geprüft ist: delete (löschen), trash (Papierkorb) oder keep (behalten). Standard: die Einstellung des Fensters, derzeit %1 für zip und %2 für unzip.</translation>
    </message>
    <message>
        <source>Take only the folders whose session nothing changed in for DURATION: a count of hours, days or weeks, such as 12h, 90d or 6w. The others are listed as recent and left alone.</source>
        <translation>Nur die Ordner nehmen, in deren Session sich DAUER lang nichts geändert hat: Stunden, Tage oder Wochen, etwa 12h, 90d oder 6w. Die anderen werden als kürzlich geändert aufgeführt und nicht angerührt.</translation>
    </message>
    <message>
        <source>The folder to work on.</source>
        <translation>Der zu bearbeitende Ordner.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>missing folder</source>
        <translation>Ordner fehlt</translation>
    </message>
    <message>
        <source>one folder at a time, not &quot;%1&quot;</source>
        <translation>ein Ordner auf einmal, nicht „%1“</translation>
    </message>
    <message>
        <source>--after takes delete, trash or keep, not &quot;%1&quot;</source>
        <translation>--after nimmt delete, trash oder keep, nicht „%1“</translation>
    </message>
    <message>
        <source>--older-than takes a count and a unit, h, d or w, such as 12h, 90d or 6w (at most 100 years), not &quot;%1&quot;</source>
        <translation>--older-than nimmt eine Zahl und eine Einheit, h, d oder w, etwa 12h, 90d oder 6w (höchstens 100 Jahre), nicht „%1“</translation>
    </message>
    <message>
        <source>--older-than is for zip and scan: unzip restores every zip it finds</source>
        <translation>--older-than gilt für zip und scan: unzip stellt jede gefundene ZIP wieder her</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1 or auto, not &quot;%2&quot;</source>
        <translation>--jobs nimmt eine Zahl von 1 bis %1 oder auto, nicht „%2“</translation>
    </message>
    <message>
        <source>scan changes nothing and takes only --json and --older-than</source>
        <translation>scan ändert nichts und nimmt nur --json und --older-than</translation>
    </message>
    <message>
        <source>zip: zip a folder even where its files have extended attributes or ACLs, which a zip can&apos;t hold: they are lost with the folder, and the log says so; otherwise such a folder is left in place. Default: the window&apos;s setting.</source>
        <translation>zip: einen Ordner auch dann packen, wenn seine Dateien erweiterte Attribute oder ACLs haben, die eine ZIP nicht aufnehmen kann: Sie gehen mit dem Ordner verloren, und das Protokoll vermerkt es; sonst bleibt ein solcher Ordner an seinem Platz. Standard: die Einstellung des Fensters.</translation>
    </message>
    <message>
        <source>--drop-xattrs is for zip</source>
        <translation>--drop-xattrs gilt nur für zip</translation>
    </message>
    <message>
        <source>How many folders or zips are in work at once: a number from 1 to %1, or auto, one more than the cores up to 5, and one on a spinning disk. Default: the window&apos;s setting, now %2.</source>
        <translation>Wie viele Ordner oder ZIPs gleichzeitig bearbeitet werden: eine Zahl von 1 bis %1, oder auto: einer mehr als Prozessorkerne, höchstens 5, und einer auf einer drehenden Festplatte. Standard: die Einstellung des Fensters, derzeit %2.</translation>
    </message>
    <message>
        <source>%1 (see tolvane-cli --help)</source>
        <translation>%1 (siehe tolvane-cli --help)</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>AKTION</translation>
    </message>
    <message>
        <source>Write the run report to FILE, a dry run&apos;s too. FILE is opened before anything runs.</source>
        <translation>Den Bericht des Durchlaufs, auch eines Probelaufs, in DATEI schreiben. DATEI wird geöffnet, bevor irgendetwas geschieht.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>DURATION</source>
        <translation>DAUER</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>BEFEHL</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>zip: store the kinds of file that deflate can&apos;t shrink, as a sample of each shows, without compressing them. Faster; the zip stays a plain zip. Default: the window&apos;s setting, on unless turned off there.</source>
        <translation>zip: Dateiarten, die Deflate nicht verkleinert (eine Stichprobe jeder Art zeigt es), unkomprimiert ablegen. Schneller; die ZIP bleibt eine gewöhnliche ZIP. Standard: die Einstellung des Fensters, eingeschaltet, solange sie dort nicht ausgeschaltet ist.</translation>
    </message>
    <message>
        <source>zip: compress every file, even those deflate can&apos;t shrink.</source>
        <translation>zip: Jede Datei komprimieren, auch die, die Deflate nicht verkleinert.</translation>
    </message>
    <message>
        <source>--store-incompressible and --compress-all ask for opposite things: give one</source>
        <translation>--store-incompressible und --compress-all verlangen Gegenteiliges: Geben Sie nur eine Option an</translation>
    </message>
    <message>
        <source>--store-incompressible and --compress-all are for zip</source>
        <translation>--store-incompressible und --compress-all gelten nur für zip</translation>
    </message>
    <message>
        <source>Usage: tolvane-cli scan|zip|unzip|check [options] [--] FOLDER
Replaces every CaptureOne folder under FOLDER by a verified CaptureOne.zip (zip),
restores the folders from the zips (unzip), proves the zips, changing nothing (check),
or lists what it would work on (scan).
What becomes of each folder once its zip is proven, --after says:
  tolvane-cli zip --after trash ~/Pictures

</source>
        <translation>Aufruf: tolvane-cli scan|zip|unzip|check [Optionen] [--] ORDNER
Ersetzt jeden CaptureOne-Ordner unter ORDNER durch eine geprüfte CaptureOne.zip (zip),
stellt die Ordner aus den ZIPs wieder her (unzip), prüft die ZIPs, ohne etwas zu ändern (check),
oder listet auf, was bearbeitet würde (scan).
Was mit jedem Ordner geschieht, sobald seine ZIP geprüft ist, bestimmt --after:
  tolvane-cli zip --after trash ~/Bilder

</translation>
    </message>
    <message>
        <source>One JSON object per line: scan, per item and per folder passed over; zip, unzip, check, per finished item and a summary.</source>
        <translation>Ein JSON-Objekt pro Zeile: scan je Element und je übergangenem Ordner; zip, unzip, check je fertigem Element und eine Zusammenfassung.</translation>
    </message>
    <message>
        <source>Print nothing on standard output unless something failed, was left or is damaged; failures and warnings go to standard error.</source>
        <translation>Nichts auf die Standardausgabe schreiben, außer wenn etwas fehlschlug, übrig blieb oder beschädigt ist; Fehler und Warnungen gehen auf die Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>When the run zipped or unzipped anything, or failed, or a check found a damaged zip, say so in a desktop notification; a click on it opens the folder in the Tolvane window.</source>
        <translation>Wenn der Durchlauf etwas gepackt oder entpackt hat oder fehlschlug oder eine Prüfung eine beschädigte ZIP fand, eine Desktop-Benachrichtigung zeigen; ein Klick darauf öffnet den Ordner im Tolvane-Fenster.</translation>
    </message>
    <message>
        <source>scan, zip, unzip or check</source>
        <translation>scan, zip, unzip oder check</translation>
    </message>
    <message>
        <source>missing command: scan, zip, unzip or check</source>
        <translation>Befehl fehlt: scan, zip, unzip oder check</translation>
    </message>
    <message>
        <source>check changes nothing and takes only --json, --quiet, --jobs, --report and --notify</source>
        <translation>check ändert nichts und nimmt nur --json, --quiet, --jobs, --report und --notify</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>kann %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>%1 would fail: %2</source>
        <translation>%1 würde fehlschlagen: %2</translation>
    </message>
    <message>
        <source>would fail: %1</source>
        <translation>würde fehlschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>%Ln ZIP wird entpackt und danach gelöscht; --after trash oder keep ändert das.</numerusform>
            <numerusform>%Ln ZIPs werden entpackt und danach gelöscht; --after trash oder keep ändert das.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>%Ln Ordner wird gepackt und danach gelöscht; --after trash oder keep ändert das.</numerusform>
            <numerusform>%Ln Ordner werden gepackt und danach gelöscht; --after trash oder keep ändert das.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>%Ln ZIP wird entpackt und danach in den Papierkorb verschoben; --after delete oder keep ändert das.</numerusform>
            <numerusform>%Ln ZIPs werden entpackt und danach in den Papierkorb verschoben; --after delete oder keep ändert das.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>%Ln Ordner wird gepackt und danach in den Papierkorb verschoben; --after delete oder keep ändert das.</numerusform>
            <numerusform>%Ln Ordner werden gepackt und danach in den Papierkorb verschoben; --after delete oder keep ändert das.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>%Ln ZIP wird entpackt und behalten; --after delete oder trash ändert das.</numerusform>
            <numerusform>%Ln ZIPs werden entpackt und behalten; --after delete oder trash ändert das.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>%Ln Ordner wird gepackt und behalten; --after delete oder trash ändert das.</numerusform>
            <numerusform>%Ln Ordner werden gepackt und behalten; --after delete oder trash ändert das.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a damaged zip; %1 its path, %2 the damage</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CommandScope</name>
    <message>
        <source>changed %1, within %2</source>
        <translation>geändert am %1, innerhalb von %2</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Choose a folder to search for CaptureOne folders and zips</source>
        <translation>Ordner wählen, in dem nach CaptureOne-Ordnern und ZIPs gesucht wird</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Email the diagnostics to %1</source>
        <translation>Diagnosedaten per E-Mail an %1 senden</translation>
    </message>
    <message>
        <source>Mail isn&apos;t set up on this computer, so the diagnostics zip is shown in the file manager instead. Attach it to an email from any mail app. The address is on your clipboard.</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet, daher wird die ZIP mit den Diagnosedaten stattdessen in der Dateiverwaltung gezeigt. Hängen Sie sie in einem beliebigen E-Mail-Programm an eine E-Mail an. Die Adresse ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Couldn&apos;t gather the diagnostics</source>
        <translation>Die Diagnosedaten konnten nicht gesammelt werden</translation>
    </message>
</context>
<context>
    <name>DryRunPlan</name>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>kann %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>can&apos;t write %1: %2</source>
        <translation>kann %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>can&apos;t move the %1 already there to the Trash: no trash takes it on this volume</source>
        <translation>kann den schon vorhandenen Ordner %1 nicht in den Papierkorb verschieben: Auf diesem Datenträger nimmt ihn kein Papierkorb an</translation>
    </message>
    <message>
        <source>can&apos;t move it to the Trash: no trash takes it on this volume</source>
        <translation>kann es nicht in den Papierkorb verschieben: Auf diesem Datenträger nimmt es kein Papierkorb an</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1 ms</source>
        <translation>%L1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%L1 Min. %2 s</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <translation>%L1 Std. %2 Min.</translation>
    </message>
</context>
<context>
    <name>EmptyState</name>
    <message>
        <source>Drop a folder here</source>
        <translation>Ordner hierher ziehen</translation>
    </message>
    <message>
        <source>Every CaptureOne sidecar folder inside it gets zipped in place.
To get sessions back, unzip CaptureOne.zip files the same way.</source>
        <translation>Jeder CaptureOne-Ordner darin wird an Ort und Stelle gepackt.
Um Sessions zurückzuholen, CaptureOne.zip-Dateien ebenso entpacken.</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>Ordner &amp;wählen…</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The zip is empty, so it was left alone.</source>
        <translation>Die ZIP ist leer und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip doesn&apos;t hold a single %1 folder, so it was left alone.</source>
        <translation>Diese ZIP enthält nicht genau einen Ordner %1 und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip has paths that point outside its folder, so it was left alone.</source>
        <translation>Diese ZIP enthält Pfade, die aus ihrem Ordner hinausführen, und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip gives %1 a second name, so it was left alone.</source>
        <translation>Diese ZIP gibt %1 einen zweiten Namen und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip holds encrypted files, so it was left alone.</source>
        <translation>Diese ZIP enthält verschlüsselte Dateien und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip names %1 twice, so it was left alone.</source>
        <translation>Diese ZIP nennt %1 zweimal und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>This zip names %1 and %2, which are one name on this drive, so it was left alone.</source>
        <translation>Diese ZIP nennt %1 und %2, die auf diesem Laufwerk derselbe Name sind, und wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>%1 changed after it was checked.</source>
        <translation>%1 hat sich nach der Prüfung geändert.</translation>
    </message>
    <message>
        <source>The folder was left in place.</source>
        <translation>Der Ordner blieb an seinem Platz.</translation>
    </message>
    <message>
        <source>The folder is in the Trash as %1, as a new %2 folder took its place.</source>
        <translation>Der Ordner liegt als %1 im Papierkorb, weil ein neuer Ordner %2 seinen Platz eingenommen hat.</translation>
    </message>
    <message>
        <source>The folder was kept as %1, as a new %2 folder took its place.</source>
        <translation>Der Ordner wurde als %1 behalten, weil ein neuer Ordner %2 seinen Platz eingenommen hat.</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 changed after it was unzipped, so it was kept.</source>
        <translation>%1 hat sich nach dem Entpacken geändert und wurde daher behalten.</translation>
    </message>
    <message>
        <source>%1 exited with code %2</source>
        <translation>%1 endete mit Code %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) didn&apos;t come out of the zip (e.g. %1). Nothing was changed.</source>
        <translation>
            <numerusform>%Ln Datei kam nicht aus der ZIP heraus (z. B. %1). Nichts wurde geändert.</numerusform>
            <numerusform>%Ln Dateien kamen nicht aus der ZIP heraus (z. B. %1). Nichts wurde geändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>There isn&apos;t room on this drive for what the zip holds, so it was left alone.</source>
        <translation>Auf diesem Laufwerk ist nicht genug Platz für den Inhalt der ZIP; sie wurde daher nicht angerührt.</translation>
    </message>
    <message>
        <source>%1 changed while it was being unzipped. Nothing was changed.</source>
        <translation>%1 hat sich während des Entpackens geändert. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the index of %1.</source>
        <translation>Das Inhaltsverzeichnis von %1 konnte nicht gelesen werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%Ln Datei fehlt in der ZIP (z. B. %1).</numerusform>
            <numerusform>%Ln Dateien fehlen in der ZIP (z. B. %1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The folder changed after zipping: %n file(s) differs from the zip (e.g. %1).</source>
        <translation>
            <numerusform>Der Ordner hat sich nach dem Packen geändert: %Ln Datei weicht von der ZIP ab (z. B. %1).</numerusform>
            <numerusform>Der Ordner hat sich nach dem Packen geändert: %Ln Dateien weichen von der ZIP ab (z. B. %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 isn&apos;t a folder but a file or a link. Nothing was changed.</source>
        <translation>%1 ist kein Ordner, sondern eine Datei oder eine Verknüpfung. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The zip didn&apos;t test clean:</source>
        <translation>Der Test der ZIP schlug fehl:</translation>
    </message>
    <message>
        <source>A %1 is already here and couldn&apos;t be moved away (%2). The folder was left in place.</source>
        <translation>Hier liegt schon eine %1, die nicht beiseitegelegt werden konnte (%2). Der Ordner blieb an seinem Platz.</translation>
    </message>
    <message>
        <source>A %1 folder is already here and couldn&apos;t be moved to the Trash (%2). Nothing was changed.</source>
        <translation>Hier liegt schon ein Ordner %1, der nicht in den Papierkorb verschoben werden konnte (%2). Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The update server answered “%1” for %2.</source>
        <translation>Der Aktualisierungsserver antwortete „%1“ für %2.</translation>
    </message>
    <message>
        <source>The update server can&apos;t be reached: %1.</source>
        <translation>Der Aktualisierungsserver ist nicht erreichbar: %1.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it is not a JSON object.</source>
        <translation>Die Aktualisierungsinformation kann nicht gelesen werden: Sie ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it names no version number.</source>
        <translation>Die Aktualisierungsinformation kann nicht gelesen werden: Sie nennt keine Versionsnummer.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: its download page is not an https address.</source>
        <translation>Die Aktualisierungsinformation kann nicht gelesen werden: Ihre Download-Seite ist keine https-Adresse.</translation>
    </message>
    <message>
        <source>The update address is not an https address: %1.</source>
        <translation>Die Aktualisierungsadresse ist keine https-Adresse: %1.</translation>
    </message>
    <message>
        <source>The update server didn&apos;t answer in time.</source>
        <translation>Der Aktualisierungsserver antwortete nicht rechtzeitig.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it is larger than an update feed can be.</source>
        <translation>Die Aktualisierungsinformation kann nicht gelesen werden: Sie ist größer, als eine Aktualisierungsinformation sein kann.</translation>
    </message>
    <message>
        <source>The update information isn&apos;t signed with Tolvane&apos;s key, so it was ignored.</source>
        <translation>Die Aktualisierungsinformation ist nicht mit dem Schlüssel von Tolvane signiert und wurde daher nicht beachtet.</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%Ln Ordner fehlt in der ZIP (z. B. %1).</numerusform>
            <numerusform>%Ln Ordner fehlen in der ZIP (z. B. %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>The new zip was replaced by another file before it was saved. The folder was left in place.</source>
        <translation>Die neue ZIP wurde vor dem Speichern durch eine andere Datei ersetzt. Der Ordner blieb an seinem Platz.</translation>
    </message>
    <message>
        <source>What is left of the folder was kept as %1; %2 holds every other file.</source>
        <translation>Was vom Ordner übrig ist, wurde als %1 behalten; %2 enthält jede andere Datei.</translation>
    </message>
    <message>
        <source>%1 holds every file of the folder; what is left of it is hidden beside it as %2 and goes when the removal is tried again.</source>
        <translation>%1 enthält jede Datei des Ordners; was von ihm übrig ist, liegt versteckt daneben als %2 und verschwindet, wenn das Entfernen erneut versucht wird.</translation>
    </message>
    <message>
        <source>%1 is open in another program.</source>
        <translation>%1 ist in einem anderen Programm geöffnet.</translation>
    </message>
    <message>
        <source>%1 is open for writing in another program.</source>
        <translation>%1 ist in einem anderen Programm zum Schreiben geöffnet.</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %1: %2.</source>
        <translation>%1 konnte nicht entfernt werden: %2.</translation>
    </message>
    <message>
        <source>%1 changed after the folder was checked.</source>
        <translation>%1 hat sich geändert, nachdem der Ordner geprüft wurde.</translation>
    </message>
    <message>
        <source>%1 has an access control list (ACL) that a zip can&apos;t hold.</source>
        <translation>%1 hat eine Zugriffssteuerungsliste (ACL), die eine ZIP nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>%1 has an extended attribute (%2) that a zip can&apos;t hold.</source>
        <translation>%1 hat ein erweitertes Attribut (%2), das eine ZIP nicht aufnehmen kann.</translation>
    </message>
    <message numerus="yes">
        <source>So do %n other file(s) or folder(s).</source>
        <translation>
            <numerusform>Ebenso %n weiterer Eintrag (Datei oder Ordner).</numerusform>
            <numerusform>Ebenso %n weitere Einträge (Dateien oder Ordner).</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t save %1: this drive can&apos;t rename a file without a risk of replacing one put there meanwhile (%2). The folder was left in place.</source>
        <translation>%1 konnte nicht gespeichert werden: Dieses Laufwerk kann eine Datei nicht umbenennen, ohne womöglich eine inzwischen dort abgelegte zu ersetzen (%2). Der Ordner blieb an seinem Platz.</translation>
    </message>
    <message>
        <source>Another user moved Tolvane&apos;s work folder %1 or put a folder of theirs in its place as it was made. Nothing was changed.</source>
        <translation>Ein anderer Benutzer hat Tolvanes Arbeitsordner %1 beim Anlegen verschoben oder einen eigenen Ordner an seine Stelle gesetzt. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The zip tool can&apos;t store the name %1, as it holds a DEL character. The folder was left in place.</source>
        <translation>Das ZIP-Programm kann den Namen %1 nicht speichern, da er ein DEL-Zeichen enthält. Der Ordner blieb an seinem Platz.</translation>
    </message>
    <message>
        <source>The unzipped %1 turned out to be a link or another user&apos;s folder, so it wasn&apos;t put in place. Nothing was changed.</source>
        <translation>Das entpackte %1 erwies sich als Verknüpfung oder als Ordner eines anderen Benutzers und wurde daher nicht an seinen Platz gestellt. Nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1 holds Mac entries (__MACOSX) that weren&apos;t restored and couldn&apos;t be moved to the Trash (%2), so it was kept.</source>
        <translation>%1 enthält Mac-Einträge (__MACOSX), die nicht wiederhergestellt wurden, und konnte nicht in den Papierkorb verschoben werden (%2). Die ZIP wurde daher behalten.</translation>
    </message>
    <message>
        <source>Couldn&apos;t make sure %1 is written to the drive: %2.</source>
        <translation>Es konnte nicht sichergestellt werden, dass %1 auf das Laufwerk geschrieben ist: %2.</translation>
    </message>
    <message>
        <source>The zip was left in place.</source>
        <translation>Die ZIP blieb an ihrem Platz.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1 to check the zip against it: %2</source>
        <translation>%1 konnte nicht gelesen werden, um die ZIP damit abzugleichen: %2</translation>
    </message>
    <message>
        <source>CRC error in %1.</source>
        <translation>CRC-Fehler in %1.</translation>
    </message>
    <message>
        <source>The zip is cut short: its end is missing.</source>
        <translation>Die ZIP ist abgeschnitten: Ihr Ende fehlt.</translation>
    </message>
    <message>
        <source>The central directory can&apos;t be read.</source>
        <translation>Das zentrale Verzeichnis lässt sich nicht lesen.</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>Couldn&apos;t open a file manager</source>
        <translation>Keine Dateiverwaltung konnte geöffnet werden</translation>
    </message>
    <message>
        <source>No program on this computer opened %1.</source>
        <translation>Kein Programm auf diesem Computer hat %1 geöffnet.</translation>
    </message>
</context>
<context>
    <name>FolderAccess</name>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
</context>
<context>
    <name>FolderHeader</name>
    <message>
        <source>Zip CaptureOne folders, or unzip CaptureOne.zip files to get sessions back</source>
        <translation>CaptureOne-Ordner packen oder CaptureOne.zip-Dateien entpacken, um Sessions zurückzuholen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Neu durchsuchen</translation>
    </message>
    <message>
        <source>Scan the folder again</source>
        <translation>Den Ordner erneut durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation>&amp;Wählen…</translation>
    </message>
</context>
<context>
    <name>FooterText</name>
    <message numerus="yes">
        <source>%Ln zipped</source>
        <translation>
            <numerusform>%Ln gepackt</numerusform>
            <numerusform>%Ln gepackt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unzipped</source>
        <translation>
            <numerusform>%Ln entpackt</numerusform>
            <numerusform>%Ln entpackt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln Ordner</numerusform>
            <numerusform>%Ln Ordner</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s)</source>
        <translation>
            <numerusform>%Ln ZIP</numerusform>
            <numerusform>%Ln ZIPs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln Element</numerusform>
            <numerusform>%Ln Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 Min.</translation>
    </message>
    <message>
        <source>All Zipped</source>
        <translation>Alle gepackt</translation>
    </message>
    <message>
        <source>All Unzipped</source>
        <translation>Alle entpackt</translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Remaining</source>
        <translation>
            <numerusform>%Ln restlichen packen</numerusform>
            <numerusform>%Ln restliche packen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Remaining</source>
        <translation>
            <numerusform>%Ln restliche entpacken</numerusform>
            <numerusform>%Ln restliche entpacken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Folder(s)</source>
        <translation>
            <numerusform>%Ln Ordner packen</numerusform>
            <numerusform>%Ln Ordner packen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Zip(s)</source>
        <translation>
            <numerusform>%Ln ZIP entpacken</numerusform>
            <numerusform>%Ln ZIPs entpacken</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder %1 of %2</source>
        <translation>Ordner %L1 von %L2</translation>
    </message>
    <message>
        <source>Zip %1 of %2</source>
        <translation>ZIP %L1 von %L2</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln Fehler</numerusform>
            <numerusform>%Ln Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left</source>
        <translation>
            <numerusform>%Ln übrig</numerusform>
            <numerusform>%Ln übrig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%Ln Ordner nicht lesbar</numerusform>
            <numerusform>%Ln Ordner nicht lesbar</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>noch weniger als eine Minute</translation>
    </message>
    <message>
        <source>about %1 hr left</source>
        <translation>noch etwa %1 Std.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%L1 von %L2 fertig</translation>
    </message>
    <message numerus="yes">
        <source>%Ln in work</source>
        <translation>
            <numerusform>%Ln in Arbeit</numerusform>
            <numerusform>%Ln in Arbeit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Looked in %n folder(s)</source>
        <translation>
            <numerusform>%Ln Ordner durchsucht</numerusform>
            <numerusform>%Ln Ordner durchsucht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sound (%1)</source>
        <translation>
            <numerusform>%Ln intakt (%1)</numerusform>
            <numerusform>%Ln intakt (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged (%1)</source>
        <translation>
            <numerusform>%Ln beschädigt (%1)</numerusform>
            <numerusform>%Ln beschädigt (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>All Checked</source>
        <translation>Alle geprüft</translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Remaining</source>
        <translation>
            <numerusform>%Ln restliche prüfen</numerusform>
            <numerusform>%Ln restliche prüfen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Zip(s)</source>
        <translation>
            <numerusform>%Ln ZIP prüfen</numerusform>
            <numerusform>%Ln ZIPs prüfen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemListModel</name>
    <message>
        <source>Retry: Space</source>
        <translation>Erneut versuchen: Leertaste</translation>
    </message>
    <message>
        <source>Retry: unavailable during a scan or a run</source>
        <translation>Erneut versuchen: während einer Suche oder eines Durchlaufs nicht möglich</translation>
    </message>
</context>
<context>
    <name>ItemListView</name>
    <message>
        <source>Items</source>
        <translation>Elemente</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Copy Message</source>
        <translation>Meldung kopieren</translation>
    </message>
</context>
<context>
    <name>ItemRow</name>
    <message>
        <source>Moving the zip to the Trash…</source>
        <translation>ZIP wird in den Papierkorb verschoben…</translation>
    </message>
    <message>
        <source>Deleting the zip…</source>
        <translation>ZIP wird gelöscht…</translation>
    </message>
    <message>
        <source>Moving the folder to the Trash…</source>
        <translation>Ordner wird in den Papierkorb verschoben…</translation>
    </message>
    <message>
        <source>Deleting the folder…</source>
        <translation>Ordner wird gelöscht…</translation>
    </message>
    <message>
        <source>Still working, no new files for %1</source>
        <translation>Läuft noch, seit %1 keine neuen Dateien</translation>
    </message>
    <message>
        <source>No new files for %1. A very large file or a slow or disconnected drive can do this. Cancel stops safely.</source>
        <translation>Seit %1 keine neuen Dateien. Das kann an einer sehr großen Datei oder einem langsamen oder getrennten Laufwerk liegen. Abbrechen hält sicher an.</translation>
    </message>
    <message>
        <source>Big folders take a while to check. Cancel stops safely and keeps the folder.</source>
        <translation>Große Ordner brauchen eine Weile zur Prüfung. Abbrechen hält sicher an und behält den Ordner.</translation>
    </message>
    <message>
        <source>%1 %2 of %3 items…</source>
        <translation>%1: %2 von %3 Elementen…</translation>
    </message>
    <message>
        <source>Testing the zip and checking every file is in it…</source>
        <translation>ZIP wird getestet und auf jede Datei geprüft…</translation>
    </message>
    <message>
        <source>A %1 folder is already here. It goes to the Trash first.</source>
        <translation>Hier liegt schon ein Ordner %1. Er kommt zuerst in den Papierkorb.</translation>
    </message>
    <message>
        <source>Replaces the existing %1</source>
        <translation>Ersetzt die vorhandene %1</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%L1 Std.</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%L1 Min.</translation>
    </message>
    <message>
        <source>%1s</source>
        <translation>%L1 s</translation>
    </message>
    <message>
        <source>Left hidden by a removal that was cut short. The run finishes it.</source>
        <translation>Von einem abgebrochenen Entfernen versteckt übrig. Der Lauf bringt es zu Ende.</translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>%Ln Datei entpackt → %1 (%2)</numerusform>
            <numerusform>%Ln Dateien entpackt → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>%Ln Datei → %1 (%2)</numerusform>
            <numerusform>%Ln Dateien → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) · %1</source>
        <translation>
            <numerusform>%Ln Datei · %1</numerusform>
            <numerusform>%Ln Dateien · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Intakt</translation>
    </message>
</context>
<context>
    <name>ItemRowDelegate</name>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>-%1 needs a value.</source>
        <translation>-%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>-%1 takes %2, not “%3”.</source>
        <translation>-%1 erwartet %2, nicht „%3“.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Activity Log — Tolvane</source>
        <translation>Aktivitätsprotokoll — Tolvane</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Aktivitätsprotokoll</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selected lines, or the whole log when none are selected</source>
        <translation>Die ausgewählten Zeilen kopieren, oder das ganze Protokoll, wenn keine ausgewählt sind</translation>
    </message>
    <message>
        <source>Show in File &amp;Manager</source>
        <translation>In Dateiverwaltung &amp;zeigen</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About Tolvane</source>
        <translation>Über Tolvane</translation>
    </message>
    <message>
        <source>&amp;Drop Extended Attributes and ACLs</source>
        <translation>Erweiterte Attribute und ACLs &amp;verwerfen</translation>
    </message>
    <message>
        <source>Zip folders even where their files have extended attributes or access control lists (ACLs), which a zip can&apos;t hold: they are lost, and the log says so.</source>
        <translation>Ordner auch dann packen, wenn ihre Dateien erweiterte Attribute oder Zugriffssteuerungslisten (ACLs) haben, die eine ZIP nicht aufnehmen kann: Sie gehen verloren, und das Protokoll vermerkt es.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Tolvane %1&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Tolvane %1&lt;/p&gt;&lt;p&gt;Freie Software unter der GNU General Public License, Version 3 oder neuer.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Items at Once</source>
        <translation>&amp;Gleichzeitig bearbeiten</translation>
    </message>
    <message>
        <source>&amp;One at a Time</source>
        <translation>&amp;Einzeln nacheinander</translation>
    </message>
    <message>
        <source>&amp;%1 at Once</source>
        <translation>&amp;%1 gleichzeitig</translation>
    </message>
    <message>
        <source>&amp;Automatic: One per Core, One on a Spinning Disk</source>
        <translation>&amp;Automatisch: einer je Kern, einer auf drehender Festplatte</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>Ordner &amp;wählen…</translation>
    </message>
    <message>
        <source>&amp;Rescan</source>
        <translation>&amp;Neu durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Store Files That Don&apos;t Compress</source>
        <translation>Nicht komprimierbare Dateien &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Send &amp;Diagnostics…</source>
        <translation>&amp;Diagnosedaten senden…</translation>
    </message>
    <message>
        <source>Ac&amp;tivity Log</source>
        <translation>A&amp;ktivitätsprotokoll</translation>
    </message>
    <message>
        <source>Show &amp;Log in File Manager</source>
        <translation>&amp;Protokoll in der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Nach &amp;Aktualisierungen suchen…</translation>
    </message>
    <message>
        <source>&amp;About Tolvane</source>
        <translation>&amp;Über Tolvane</translation>
    </message>
    <message>
        <source>Chec&amp;k Zips</source>
        <translation>ZIPs &amp;prüfen</translation>
    </message>
</context>
<context>
    <name>ModeWords</name>
    <message>
        <source>Zip</source>
        <comment>the mode&apos;s button; a verb</comment>
        <translation>Packen</translation>
    </message>
    <message>
        <source>Zipping</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Wird gepackt</translation>
    </message>
    <message>
        <source>zipped</source>
        <comment>after a count: 3 zipped</comment>
        <translation>gepackt</translation>
    </message>
    <message>
        <source>Zipped</source>
        <comment>a notification, before a count of folders</comment>
        <translation>Gepackt</translation>
    </message>
    <message>
        <source>folder</source>
        <comment>one CaptureOne folder, in a sentence</comment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>No CaptureOne folders in this folder.</source>
        <translation>Keine CaptureOne-Ordner in diesem Ordner.</translation>
    </message>
    <message>
        <source>No CaptureOne Folders</source>
        <comment>a title</comment>
        <translation>Keine CaptureOne-Ordner</translation>
    </message>
    <message>
        <source>Nothing to zip in this folder.</source>
        <translation>In diesem Ordner gibt es nichts zu packen.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n CaptureOne folder(s) to zip instead.</source>
        <translation>
            <numerusform>Stattdessen %Ln CaptureOne-Ordner zum Packen gefunden.</numerusform>
            <numerusform>Stattdessen %Ln CaptureOne-Ordner zum Packen gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>What to do with each CaptureOne folder once its zip is verified</source>
        <comment>a tooltip</comment>
        <translation>Was mit jedem CaptureOne-Ordner geschieht, sobald seine ZIP geprüft ist</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash: the new zip replaces it</source>
        <comment>a dry run&apos;s step; %1 a path</comment>
        <translation>Würde %1 in den Papierkorb verschieben: Die neue ZIP ersetzt sie</translation>
    </message>
    <message>
        <source>Unzip</source>
        <comment>the mode&apos;s button; a verb</comment>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>Unzipping</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Wird entpackt</translation>
    </message>
    <message>
        <source>unzipped</source>
        <comment>after a count: 3 unzipped</comment>
        <translation>entpackt</translation>
    </message>
    <message>
        <source>Unzipped</source>
        <comment>a notification, before a count of zips</comment>
        <translation>Entpackt</translation>
    </message>
    <message>
        <source>zip</source>
        <comment>one CaptureOne.zip, in a sentence</comment>
        <translation>ZIP</translation>
    </message>
    <message>
        <source>%1 unzipped</source>
        <comment>a zip&apos;s size: 3 MB unzipped</comment>
        <translation>%1 entpackt</translation>
    </message>
    <message>
        <source>No CaptureOne.zip files in this folder.</source>
        <translation>Keine CaptureOne.zip-Dateien in diesem Ordner.</translation>
    </message>
    <message>
        <source>No CaptureOne Zips</source>
        <comment>a title</comment>
        <translation>Keine CaptureOne-ZIPs</translation>
    </message>
    <message>
        <source>Nothing to unzip in this folder.</source>
        <translation>In diesem Ordner gibt es nichts zu entpacken.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n CaptureOne.zip file(s) to unzip instead.</source>
        <translation>
            <numerusform>Stattdessen %Ln CaptureOne.zip-Datei zum Entpacken gefunden.</numerusform>
            <numerusform>Stattdessen %Ln CaptureOne.zip-Dateien zum Entpacken gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>What to do with each zip once its folder is unzipped and checked</source>
        <comment>a tooltip</comment>
        <translation>Was mit jeder ZIP geschieht, sobald ihr Ordner entpackt und geprüft ist</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash: the restored folder takes its place</source>
        <comment>a dry run&apos;s step; %1 a path</comment>
        <translation>Würde %1 in den Papierkorb verschieben: Der wiederhergestellte Ordner tritt an seine Stelle</translation>
    </message>
    <message>
        <source>Zipped, but couldn&apos;t remove the folder: %1</source>
        <comment>%1 the reason</comment>
        <translation>Gepackt, aber der Ordner konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>Unzipped, but couldn&apos;t remove the zip: %1</source>
        <comment>%1 the reason</comment>
        <translation>Entpackt, aber die ZIP konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>the zip already there went to the Trash</source>
        <translation>die schon vorhandene ZIP kam in den Papierkorb</translation>
    </message>
    <message>
        <source>the zip already there was kept as %1</source>
        <comment>%1 a file name</comment>
        <translation>die schon vorhandene ZIP wurde als %1 behalten</translation>
    </message>
    <message>
        <source>the folder already there went to the Trash</source>
        <translation>der schon vorhandene Ordner kam in den Papierkorb</translation>
    </message>
    <message>
        <source>&amp;Zip</source>
        <comment>the mode&apos;s button, with its Alt letter</comment>
        <translation>&amp;Packen</translation>
    </message>
    <message>
        <source>Zip &amp;Instead</source>
        <comment>a button, with its Alt letter</comment>
        <translation>&amp;Stattdessen packen</translation>
    </message>
    <message>
        <source>&amp;Unzip</source>
        <comment>the mode&apos;s button, with its Alt letter</comment>
        <translation>&amp;Entpacken</translation>
    </message>
    <message>
        <source>Unzip &amp;Instead</source>
        <comment>a button, with its Alt letter</comment>
        <translation>&amp;Stattdessen entpacken</translation>
    </message>
    <message>
        <source>Check</source>
        <comment>proving zips; a verb</comment>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Checking</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Wird geprüft</translation>
    </message>
    <message>
        <source>sound</source>
        <comment>after a count of zips: 3 sound</comment>
        <translation>intakt</translation>
    </message>
    <message>
        <source>Checked</source>
        <comment>a notification, before a count of zips</comment>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Nothing to check in this folder.</source>
        <translation>In diesem Ordner gibt es nichts zu prüfen.</translation>
    </message>
</context>
<context>
    <name>NothingFound</name>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen…</translation>
    </message>
    <message>
        <source>Folder Not Found</source>
        <translation>Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>“%1” doesn&apos;t exist. It may have been moved, renamed or removed.</source>
        <translation>„%1“ existiert nicht. Er wurde vielleicht verschoben, umbenannt oder entfernt.</translation>
    </message>
    <message>
        <source>Not a Folder</source>
        <translation>Kein Ordner</translation>
    </message>
    <message>
        <source>“%1” isn&apos;t a folder. Choose a folder to look for CaptureOne folders and zips in.</source>
        <translation>„%1“ ist kein Ordner. Wählen Sie einen Ordner, in dem nach CaptureOne-Ordnern und ZIPs gesucht werden soll.</translation>
    </message>
    <message>
        <source>Couldn&apos;t Read This Folder</source>
        <translation>Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>“%1” can&apos;t be read: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>QuitConfirmation</name>
    <message>
        <source>Zipping is still in progress</source>
        <translation>Das Packen läuft noch</translation>
    </message>
    <message>
        <source>If you quit now, the current zip is stopped and its folder is left untouched. The remaining folders won&apos;t be zipped.</source>
        <translation>Wenn Sie jetzt beenden, wird die laufende ZIP angehalten und ihr Ordner bleibt unberührt. Die übrigen Ordner werden nicht gepackt.</translation>
    </message>
    <message>
        <source>&amp;Keep Zipping</source>
        <translation>&amp;Weiter packen</translation>
    </message>
    <message>
        <source>&amp;Quit Anyway</source>
        <translation>&amp;Trotzdem beenden</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>· %1 (not unzipped)</source>
        <translation>· %1 (nicht entpackt)</translation>
    </message>
    <message>
        <source>· %1 (not zipped)</source>
        <translation>· %1 (nicht gepackt)</translation>
    </message>
    <message>
        <source>✓ %1 (%2 files unzipped)</source>
        <translation>✓ %1 (%2 Dateien entpackt)</translation>
    </message>
    <message>
        <source>✓ %1 (%2 files → %3)</source>
        <translation>✓ %1 (%2 Dateien → %3)</translation>
    </message>
    <message>
        <source>· %1 (not unzipped: %2)</source>
        <translation>· %1 (nicht entpackt: %2)</translation>
    </message>
    <message>
        <source>· %1 (not zipped: %2)</source>
        <translation>· %1 (nicht gepackt: %2)</translation>
    </message>
    <message>
        <source>· %1 (not checked)</source>
        <translation>· %1 (nicht geprüft)</translation>
    </message>
    <message>
        <source>· %1 (not checked: %2)</source>
        <translation>· %1 (nicht geprüft: %2)</translation>
    </message>
    <message>
        <source>✓ %1 (sound)</source>
        <translation>✓ %1 (intakt)</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>Cancelled: yes</source>
        <translation>Abgebrochen: ja</translation>
    </message>
    <message>
        <source>Cancelled: no</source>
        <translation>Abgebrochen: nein</translation>
    </message>
    <message>
        <source>Started: %1</source>
        <translation>Begonnen: %1</translation>
    </message>
    <message>
        <source>Took: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>can&apos;t write the report to %1: %2</source>
        <translation>kann den Bericht nicht in %1 schreiben: %2</translation>
    </message>
    <message>
        <source>Dry run: nothing was changed.</source>
        <translation>Probelauf: Nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>RunEndNotice</name>
    <message numerus="yes">
        <source>%Ln zip(s) failed</source>
        <translation>
            <numerusform>%Ln ZIP fehlgeschlagen</numerusform>
            <numerusform>%Ln ZIPs fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) failed</source>
        <translation>
            <numerusform>%Ln Ordner fehlgeschlagen</numerusform>
            <numerusform>%Ln Ordner fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %Ln zip(s)</source>
        <translation>
            <numerusform>%Ln ZIP entpackt</numerusform>
            <numerusform>%Ln ZIPs entpackt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipped %Ln folder(s)</source>
        <translation>
            <numerusform>%Ln Ordner gepackt</numerusform>
            <numerusform>%Ln Ordner gepackt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) damaged</source>
        <translation>
            <numerusform>%Ln ZIP beschädigt</numerusform>
            <numerusform>%Ln ZIPs beschädigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) sound</source>
        <translation>
            <numerusform>%Ln ZIP intakt</numerusform>
            <numerusform>%Ln ZIPs intakt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFigures</name>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %Ln zip(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 in %Ln ZIP → %2; %3 → %4</numerusform>
            <numerusform>%1 in %Ln ZIPs → %2; %3 → %4</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %Ln folder(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 in %Ln Ordner → %2; %3 → %4</numerusform>
            <numerusform>%1 in %Ln Ordnern → %2; %3 → %4</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFooter</name>
    <message>
        <source>Run progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>After zipping</source>
        <translation>Nach dem Packen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Copy a summary of this run, or send the log to support</source>
        <translation>Zusammenfassung dieses Durchlaufs kopieren oder das Protokoll an den Support senden</translation>
    </message>
    <message>
        <source>Stop now (Esc). The folder or zip being worked on is left untouched.</source>
        <translation>Jetzt anhalten (Esc). Der Ordner oder die ZIP in Arbeit bleibt unberührt.</translation>
    </message>
    <message>
        <source>After unzipping</source>
        <translation>Nach dem Entpacken</translation>
    </message>
    <message numerus="yes">
        <source>Retry %n Failed</source>
        <translation>
            <numerusform>Fehlgeschlagene wiederholen (%Ln)</numerusform>
            <numerusform>Fehlgeschlagene wiederholen (%Ln)</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>Bericht &amp;kopieren</translation>
    </message>
    <message>
        <source>Send &amp;Diagnostics to Support…</source>
        <translation>&amp;Diagnosedaten an den Support senden…</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ScanningState</name>
    <message>
        <source>Looking for CaptureOne folders and zips…</source>
        <translation>Suche nach CaptureOne-Ordnern und ZIPs…</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>couldn&apos;t write to standard output: %1</source>
        <translation>konnte nicht auf die Standardausgabe schreiben: %1</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>link</source>
        <comment>the scan&apos;s kind of a link to a folder</comment>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>hidden</source>
        <comment>the scan&apos;s kind of a folder a removal cut short left hidden</comment>
        <translation>versteckt</translation>
    </message>
    <message>
        <source>Unzipped %1 → %2 (%3)</source>
        <translation>Entpackt: %1 → %2 (%3)</translation>
    </message>
    <message>
        <source>%1 → %2 (%3)</source>
        <translation>%1 → %2 (%3)</translation>
    </message>
    <message>
        <source>Cleaning up; Tolvane stops as soon as the item in work has let go of its files.</source>
        <translation>Wird aufgeräumt; Tolvane beendet sich, sobald das laufende Element seine Dateien freigegeben hat.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>left by a removal that was cut short; a run settles it</source>
        <translation>von einem abgebrochenen Entfernen übrig; ein Lauf räumt es auf</translation>
    </message>
    <message>
        <source>a link to a folder, not followed</source>
        <translation>eine Verknüpfung auf einen Ordner, nicht verfolgt</translation>
    </message>
    <message>
        <source>%1 (%2, %3) and %4 (%5 unzipped)</source>
        <translation>%1 (%2, %3) und %4 (%5 entpackt)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln link(s) not followed</source>
        <translation>
            <numerusform>%Ln Verknüpfung nicht verfolgt</numerusform>
            <numerusform>%Ln Verknüpfungen nicht verfolgt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left by a removal that was cut short</source>
        <translation>
            <numerusform>%Ln von einem abgebrochenen Entfernen übrig</numerusform>
            <numerusform>%Ln von einem abgebrochenen Entfernen übrig</numerusform>
        </translation>
    </message>
    <message>
        <source>Would put %1 back as the folder, as its zip doesn&apos;t hold it: %2</source>
        <translation>Würde %1 als Ordner zurücklegen, da seine ZIP ihn nicht enthält: %2</translation>
    </message>
    <message>
        <source>Would delete %1, left by a removal that was cut short: its zip holds every file of it</source>
        <translation>Würde %1 löschen, von einem abgebrochenen Entfernen übrig: Seine ZIP enthält jede Datei daraus</translation>
    </message>
    <message>
        <source>Would delete %1</source>
        <translation>Würde %1 löschen</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash</source>
        <translation>Würde %1 in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Every CaptureOne folder here changed within %1; nothing to zip.</source>
        <translation>Jeder CaptureOne-Ordner hier wurde innerhalb von %1 geändert; nichts zu packen.</translation>
    </message>
    <message>
        <source>FAILED %1</source>
        <comment>an item&apos;s line; %1 why</comment>
        <translation>FEHLGESCHLAGEN %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read (named above)</source>
        <translation>
            <numerusform>%Ln Ordner konnte nicht gelesen werden (oben genannt)</numerusform>
            <numerusform>%Ln Ordner konnten nicht gelesen werden (oben genannt)</numerusform>
        </translation>
    </message>
    <message>
        <source>Would leave %1 alone: %2</source>
        <translation>Würde %1 nicht anrühren: %2</translation>
    </message>
    <message>
        <source>Would unzip %1 (%2, %3)</source>
        <translation>Würde %1 entpacken (%2, %3)</translation>
    </message>
    <message>
        <source>Would zip %1 (%2, %3)</source>
        <translation>Würde %1 packen (%2, %3)</translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then delete them.</source>
        <translation>
            <numerusform>%Ln ZIP (%1) würde entpackt und danach gelöscht.</numerusform>
            <numerusform>%Ln ZIPs (%1) würden entpackt und danach gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then delete them.</source>
        <translation>
            <numerusform>%Ln Ordner (%1) würde gepackt und danach gelöscht.</numerusform>
            <numerusform>%Ln Ordner (%1) würden gepackt und danach gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>%Ln ZIP (%1) würde entpackt und danach in den Papierkorb verschoben.</numerusform>
            <numerusform>%Ln ZIPs (%1) würden entpackt und danach in den Papierkorb verschoben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>%Ln Ordner (%1) würde gepackt und danach in den Papierkorb verschoben.</numerusform>
            <numerusform>%Ln Ordner (%1) würden gepackt und danach in den Papierkorb verschoben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1) and keep them.</source>
        <translation>
            <numerusform>%Ln ZIP (%1) würde entpackt und behalten.</numerusform>
            <numerusform>%Ln ZIPs (%1) würden entpackt und behalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1) and keep them.</source>
        <translation>
            <numerusform>%Ln Ordner (%1) würde gepackt und behalten.</numerusform>
            <numerusform>%Ln Ordner (%1) würden gepackt und behalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would leave %Ln folder(s) alone, changed within %1.</source>
        <translation>
            <numerusform>%Ln Ordner bliebe unberührt, innerhalb von %1 geändert.</numerusform>
            <numerusform>%Ln Ordner blieben unberührt, innerhalb von %1 geändert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them would fail.</source>
        <translation>
            <numerusform>%Ln davon würde fehlschlagen.</numerusform>
            <numerusform>%Ln davon würden fehlschlagen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Nichts wurde geändert.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) changed within %1</source>
        <translation>
            <numerusform>%Ln Ordner innerhalb von %1 geändert</numerusform>
            <numerusform>%Ln Ordner innerhalb von %1 geändert</numerusform>
        </translation>
    </message>
    <message>
        <source>DAMAGED %1</source>
        <comment>a zip&apos;s line; %1 the damage</comment>
        <translation>BESCHÄDIGT %1</translation>
    </message>
    <message>
        <source>Sound (%1)</source>
        <comment>a zip&apos;s line; %1 its size</comment>
        <translation>Intakt (%1)</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Couldn&apos;t check for updates</source>
        <translation>Suche nach Aktualisierungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Tolvane is up to date</source>
        <translation>Tolvane ist aktuell</translation>
    </message>
    <message>
        <source>Version %1 is the newest version.</source>
        <translation>Version %1 ist die neueste Version.</translation>
    </message>
    <message>
        <source>Tolvane %1 is available</source>
        <translation>Tolvane %1 ist verfügbar</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Sie haben Version %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Download-Seite öffnen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Usage: tolvane [-KEY VALUE]... [FOLDER | CaptureOne.zip]
Opens the Tolvane window on FOLDER: every CaptureOne folder under it can be replaced by a
verified CaptureOne.zip, and the folders restored from the zips. A CaptureOne.zip opens in
unzip mode. A window that is already open takes the folder instead.

Settings for this launch only (the settings file is not changed):
  -afterZip delete|trash|keep     what becomes of a folder once its zip is proven
  -afterUnzip delete|trash|keep   what becomes of a zip once its folder is restored
  -storeIncompressible YES|NO     store files that don&apos;t compress as they are
  -dropXattrs YES|NO              zip folders even where extended attributes are lost
  -jobs 1-64|auto                 how many items are in work at once

Automation (with QT_QPA_PLATFORM=offscreen no display is needed):
  -TLOpen PATH                    open PATH and scan it
  -TLMode zip|unzip               the kind of work
  -TLAutoStart YES|NO             start the run when the scan is over
  -TLStatusLog PATH               write the state of the run to PATH, once a second
  -TLCancelAfter SECONDS          cancel the run after that time
  -TLQuitWhenDone YES|NO          quit when the run is over; the exit status is 1 when
                                  the folder couldn&apos;t be read

  -h, --help                      show this help
  --version                       show the version

Without a window: tolvane-cli --help. More in man tolvane.
</source>
        <translation>Aufruf: tolvane [-SCHLÜSSEL WERT]... [ORDNER | CaptureOne.zip]
Öffnet das Tolvane-Fenster für ORDNER: Jeder CaptureOne-Ordner darin kann durch eine
geprüfte CaptureOne.zip ersetzt und aus den ZIPs wiederhergestellt werden. Eine
CaptureOne.zip öffnet sich im Entpackmodus. Ein bereits offenes Fenster übernimmt den Ordner.

Einstellungen nur für diesen Start (die Einstellungsdatei bleibt unverändert):
  -afterZip delete|trash|keep     was mit einem Ordner geschieht, sobald seine ZIP geprüft ist
  -afterUnzip delete|trash|keep   was mit einer ZIP geschieht, sobald ihr Ordner wiederhergestellt ist
  -storeIncompressible YES|NO     nicht komprimierbare Dateien unverändert speichern
  -dropXattrs YES|NO              Ordner auch packen, wenn erweiterte Attribute verloren gehen
  -jobs 1-64|auto                 wie viele Objekte gleichzeitig bearbeitet werden

Automatisierung (mit QT_QPA_PLATFORM=offscreen ist keine Anzeige nötig):
  -TLOpen PFAD                    PFAD öffnen und durchsuchen
  -TLMode zip|unzip               die Art der Arbeit
  -TLAutoStart YES|NO             den Durchlauf nach der Suche starten
  -TLStatusLog PFAD               den Stand des Durchlaufs einmal pro Sekunde nach PFAD schreiben
  -TLCancelAfter SEKUNDEN         den Durchlauf nach dieser Zeit abbrechen
  -TLQuitWhenDone YES|NO          nach dem Durchlauf beenden; der Exit-Status ist 1, wenn
                                  der Ordner nicht gelesen werden konnte

  -h, --help                      diese Hilfe zeigen
  --version                       die Version zeigen

Ohne Fenster: tolvane-cli --help. Mehr unter man tolvane.
</translation>
    </message>
</context>
<context>
    <name>WindowTitle</name>
    <message>
        <source>%1 — Tolvane</source>
        <translation>%1 — Tolvane</translation>
    </message>
    <message>
        <source>%1 % — %2 — Tolvane</source>
        <translation>%1 % — %2 — Tolvane</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>kann %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>can&apos;t write the report to %1: %2</source>
        <translation>kann den Bericht nicht in %1 schreiben: %2</translation>
    </message>
    <message>
        <source>couldn&apos;t show the notification: %1</source>
        <translation>konnte die Benachrichtigung nicht zeigen: %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AfterAction</name>
    <message>
        <source>Delete originals</source>
        <translation>Supprimer les originaux</translation>
    </message>
    <message>
        <source>Move originals to Trash</source>
        <translation>Originaux à la corbeille</translation>
    </message>
    <message>
        <source>Keep originals</source>
        <translation>Garder les originaux</translation>
    </message>
    <message>
        <source>Delete zips</source>
        <translation>Supprimer les zips</translation>
    </message>
    <message>
        <source>Move zips to Trash</source>
        <translation>Zips à la corbeille</translation>
    </message>
    <message>
        <source>Keep zips</source>
        <translation>Garder les zips</translation>
    </message>
</context>
<context>
    <name>AgeLimit</name>
    <message numerus="yes">
        <source>%Ln hour(s)</source>
        <translation>
            <numerusform>%Ln heure</numerusform>
            <numerusform>%Ln heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln day(s)</source>
        <translation>
            <numerusform>%Ln jour</numerusform>
            <numerusform>%Ln jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln week(s)</source>
        <translation>
            <numerusform>%Ln semaine</numerusform>
            <numerusform>%Ln semaines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ByteCount</name>
    <message>
        <source>KB</source>
        <translation>ko</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <source>PB</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>EB</source>
        <translation>Eo</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 ko</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Afficher la version.</translation>
    </message>
    <message>
        <source>List every step a run would take, and change nothing.</source>
        <translation>Lister chaque étape d’une exécution, sans rien modifier.</translation>
    </message>
    <message>
        <source>What becomes of each source once its result is proven: delete, trash or keep. Default: the window&apos;s setting, now %1 for zip and %2 for unzip.</source>
        <translation>Ce que devient chaque source une fois son résultat vérifié : delete (supprimer), trash (corbeille) ou keep (garder). Par défaut : le réglage de la fenêtre, actuellement %1 pour zip et %2 pour unzip.</translation>
    </message>
    <message>
        <source>Take only the folders whose session nothing changed in for DURATION: a count of hours, days or weeks, such as 12h, 90d or 6w. The others are listed as recent and left alone.</source>
        <translation>Ne prendre que les dossiers dont la session n’a pas changé pendant DURÉE : un nombre d’heures, de jours ou de semaines, par exemple 12h, 90d ou 6w. Les autres sont listés comme récents et laissés tels quels.</translation>
    </message>
    <message>
        <source>The folder to work on.</source>
        <translation>Le dossier à traiter.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source>missing folder</source>
        <translation>dossier manquant</translation>
    </message>
    <message>
        <source>one folder at a time, not &quot;%1&quot;</source>
        <translation>un dossier à la fois, pas « %1 »</translation>
    </message>
    <message>
        <source>--after takes delete, trash or keep, not &quot;%1&quot;</source>
        <translation>--after prend delete, trash ou keep, pas « %1 »</translation>
    </message>
    <message>
        <source>--older-than takes a count and a unit, h, d or w, such as 12h, 90d or 6w (at most 100 years), not &quot;%1&quot;</source>
        <translation>--older-than prend un nombre et une unité, h, d ou w, par exemple 12h, 90d ou 6w (100 ans au plus), pas « %1 »</translation>
    </message>
    <message>
        <source>--older-than is for zip and scan: unzip restores every zip it finds</source>
        <translation>--older-than est pour zip et scan : unzip restaure chaque zip trouvé</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1 or auto, not &quot;%2&quot;</source>
        <translation>--jobs prend un nombre de 1 à %1 ou auto, pas « %2 »</translation>
    </message>
    <message>
        <source>scan changes nothing and takes only --json and --older-than</source>
        <translation>scan ne modifie rien et ne prend que --json et --older-than</translation>
    </message>
    <message>
        <source>zip: zip a folder even where its files have extended attributes or ACLs, which a zip can&apos;t hold: they are lost with the folder, and the log says so; otherwise such a folder is left in place. Default: the window&apos;s setting.</source>
        <translation>zip : compresser un dossier même si ses fichiers ont des attributs étendus ou des ACL, qu’un zip ne peut pas contenir : ils sont perdus avec le dossier, et le journal le signale ; sinon, un tel dossier est laissé en place. Par défaut : le réglage de la fenêtre.</translation>
    </message>
    <message>
        <source>--drop-xattrs is for zip</source>
        <translation>--drop-xattrs est réservé à zip</translation>
    </message>
    <message>
        <source>How many folders or zips are in work at once: a number from 1 to %1, or auto, one more than the cores up to 5, and one on a spinning disk. Default: the window&apos;s setting, now %2.</source>
        <translation>Combien de dossiers ou de zips sont traités à la fois : un nombre de 1 à %1, ou auto : un de plus que de cœurs de processeur, 5 au plus, et un seul sur un disque dur à plateaux. Par défaut : le réglage de la fenêtre, actuellement %2.</translation>
    </message>
    <message>
        <source>%1 (see tolvane-cli --help)</source>
        <translation>%1 (voir tolvane-cli --help)</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>ACTION</translation>
    </message>
    <message>
        <source>Write the run report to FILE, a dry run&apos;s too. FILE is opened before anything runs.</source>
        <translation>Écrire le rapport de l’exécution, même d’un essai à blanc, dans FICHIER. FICHIER est ouvert avant que quoi que ce soit ne commence.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>DURATION</source>
        <translation>DURÉE</translation>
    </message>
    <message>
        <source>COMMAND</source>
        <translation>COMMANDE</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>zip: store the kinds of file that deflate can&apos;t shrink, as a sample of each shows, without compressing them. Faster; the zip stays a plain zip. Default: the window&apos;s setting, on unless turned off there.</source>
        <translation>zip : stocker sans les compresser les types de fichiers que deflate ne réduit pas, d’après un échantillon de chacun. Plus rapide ; le zip reste un zip ordinaire. Par défaut : le réglage de la fenêtre, activé sauf si vous l’y avez désactivé.</translation>
    </message>
    <message>
        <source>zip: compress every file, even those deflate can&apos;t shrink.</source>
        <translation>zip : compresser tous les fichiers, même ceux que deflate ne réduit pas.</translation>
    </message>
    <message>
        <source>--store-incompressible and --compress-all ask for opposite things: give one</source>
        <translation>--store-incompressible et --compress-all demandent le contraire l’une de l’autre : n’en donnez qu’une</translation>
    </message>
    <message>
        <source>--store-incompressible and --compress-all are for zip</source>
        <translation>--store-incompressible et --compress-all sont réservées à zip</translation>
    </message>
    <message>
        <source>Usage: tolvane-cli scan|zip|unzip|check [options] [--] FOLDER
Replaces every CaptureOne folder under FOLDER by a verified CaptureOne.zip (zip),
restores the folders from the zips (unzip), proves the zips, changing nothing (check),
or lists what it would work on (scan).
What becomes of each folder once its zip is proven, --after says:
  tolvane-cli zip --after trash ~/Pictures

</source>
        <translation>Usage : tolvane-cli scan|zip|unzip|check [options] [--] DOSSIER
Remplace chaque dossier CaptureOne sous DOSSIER par un CaptureOne.zip vérifié (zip),
restaure les dossiers à partir des zips (unzip), vérifie les zips sans rien changer (check)
ou liste ce qui serait traité (scan).
Ce que devient chaque dossier une fois son zip vérifié, --after le décide :
  tolvane-cli zip --after trash ~/Images

</translation>
    </message>
    <message>
        <source>One JSON object per line: scan, per item and per folder passed over; zip, unzip, check, per finished item and a summary.</source>
        <translation>Un objet JSON par ligne : scan, par élément et par dossier ignoré ; zip, unzip, check, par élément terminé et un résumé.</translation>
    </message>
    <message>
        <source>Print nothing on standard output unless something failed, was left or is damaged; failures and warnings go to standard error.</source>
        <translation>Ne rien écrire sur la sortie standard, sauf si quelque chose a échoué, est resté ou est endommagé ; les échecs et les avertissements vont sur la sortie d’erreur standard.</translation>
    </message>
    <message>
        <source>When the run zipped or unzipped anything, or failed, or a check found a damaged zip, say so in a desktop notification; a click on it opens the folder in the Tolvane window.</source>
        <translation>Si l’exécution a compressé ou décompressé quelque chose, ou a échoué, ou si une vérification a trouvé un zip endommagé, le signaler par une notification ; un clic dessus ouvre le dossier dans la fenêtre de Tolvane.</translation>
    </message>
    <message>
        <source>scan, zip, unzip or check</source>
        <translation>scan, zip, unzip ou check</translation>
    </message>
    <message>
        <source>missing command: scan, zip, unzip or check</source>
        <translation>commande manquante : scan, zip, unzip ou check</translation>
    </message>
    <message>
        <source>check changes nothing and takes only --json, --quiet, --jobs, --report and --notify</source>
        <translation>check ne change rien et n’accepte que --json, --quiet, --jobs, --report et --notify</translation>
    </message>
</context>
<context>
    <name>CliRun</name>
    <message>
        <source>%1 in %2</source>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 would fail: %2</source>
        <translation>%1 échouerait : %2</translation>
    </message>
    <message>
        <source>would fail: %1</source>
        <translation>échouerait : %1</translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>%Ln zip sera décompressé, puis supprimé ; --after trash ou keep pour changer cela.</numerusform>
            <numerusform>%Ln zips seront décompressés, puis supprimés ; --after trash ou keep pour changer cela.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then deleting them; --after trash or keep to change that.</source>
        <translation>
            <numerusform>%Ln dossier sera compressé, puis supprimé ; --after trash ou keep pour changer cela.</numerusform>
            <numerusform>%Ln dossiers seront compressés, puis supprimés ; --after trash ou keep pour changer cela.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>%Ln zip sera décompressé, puis mis à la corbeille ; --after delete ou keep pour changer cela.</numerusform>
            <numerusform>%Ln zips seront décompressés, puis mis à la corbeille ; --after delete ou keep pour changer cela.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s), then moving them to the Trash; --after delete or keep to change that.</source>
        <translation>
            <numerusform>%Ln dossier sera compressé, puis mis à la corbeille ; --after delete ou keep pour changer cela.</numerusform>
            <numerusform>%Ln dossiers seront compressés, puis mis à la corbeille ; --after delete ou keep pour changer cela.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipping %Ln zip(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>%Ln zip sera décompressé et gardé ; --after delete ou trash pour changer cela.</numerusform>
            <numerusform>%Ln zips seront décompressés et gardés ; --after delete ou trash pour changer cela.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipping %Ln folder(s) and keeping them; --after delete or trash to change that.</source>
        <translation>
            <numerusform>%Ln dossier sera compressé et gardé ; --after delete ou trash pour changer cela.</numerusform>
            <numerusform>%Ln dossiers seront compressés et gardés ; --after delete ou trash pour changer cela.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a damaged zip; %1 its path, %2 the damage</comment>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>CommandScope</name>
    <message>
        <source>changed %1, within %2</source>
        <translation>modifié le %1, il y a moins de %2</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Choose a folder to search for CaptureOne folders and zips</source>
        <translation>Choisir un dossier où chercher les dossiers CaptureOne et les zips</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Email the diagnostics to %1</source>
        <translation>Envoyez les diagnostics par e-mail à %1</translation>
    </message>
    <message>
        <source>Mail isn&apos;t set up on this computer, so the diagnostics zip is shown in the file manager instead. Attach it to an email from any mail app. The address is on your clipboard.</source>
        <translation>Aucune messagerie n’est configurée sur cet ordinateur ; le zip des diagnostics est donc affiché dans le gestionnaire de fichiers. Joignez-le à un e-mail depuis n’importe quelle application de messagerie. L’adresse est dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Couldn&apos;t gather the diagnostics</source>
        <translation>Impossible de rassembler les diagnostics</translation>
    </message>
</context>
<context>
    <name>DryRunPlan</name>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>can&apos;t write %1: %2</source>
        <translation>impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>can&apos;t move the %1 already there to the Trash: no trash takes it on this volume</source>
        <translation>impossible de mettre à la corbeille le dossier %1 déjà présent : aucune corbeille ne l’accepte sur ce volume</translation>
    </message>
    <message>
        <source>can&apos;t move it to the Trash: no trash takes it on this volume</source>
        <translation>impossible de le mettre à la corbeille : aucune corbeille ne l’accepte sur ce volume</translation>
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
        <translation>%L1 min %2 s</translation>
    </message>
    <message>
        <source>%1 hr %2 min</source>
        <translation>%L1 h %2 min</translation>
    </message>
</context>
<context>
    <name>EmptyState</name>
    <message>
        <source>Drop a folder here</source>
        <translation>Déposez un dossier ici</translation>
    </message>
    <message>
        <source>Every CaptureOne sidecar folder inside it gets zipped in place.
To get sessions back, unzip CaptureOne.zip files the same way.</source>
        <translation>Chaque dossier annexe CaptureOne qu’il contient est compressé sur place.
Pour retrouver les sessions, décompressez de même les fichiers CaptureOne.zip.</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>&amp;Choisir un dossier…</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The zip is empty, so it was left alone.</source>
        <translation>Le zip est vide ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip doesn&apos;t hold a single %1 folder, so it was left alone.</source>
        <translation>Ce zip ne contient pas un seul dossier %1 ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip has paths that point outside its folder, so it was left alone.</source>
        <translation>Ce zip contient des chemins qui sortent de son dossier ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip gives %1 a second name, so it was left alone.</source>
        <translation>Ce zip donne un second nom à %1 ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip holds encrypted files, so it was left alone.</source>
        <translation>Ce zip contient des fichiers chiffrés ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip names %1 twice, so it was left alone.</source>
        <translation>Ce zip nomme %1 deux fois ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>This zip names %1 and %2, which are one name on this drive, so it was left alone.</source>
        <translation>Ce zip nomme %1 et %2, qui sont un seul nom sur ce disque ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 changed after it was checked.</source>
        <translation>%1 a changé après sa vérification.</translation>
    </message>
    <message>
        <source>The folder was left in place.</source>
        <translation>Le dossier a été laissé en place.</translation>
    </message>
    <message>
        <source>The folder is in the Trash as %1, as a new %2 folder took its place.</source>
        <translation>Le dossier est dans la corbeille sous le nom %1, car un nouveau dossier %2 a pris sa place.</translation>
    </message>
    <message>
        <source>The folder was kept as %1, as a new %2 folder took its place.</source>
        <translation>Le dossier a été gardé sous le nom %1, car un nouveau dossier %2 a pris sa place.</translation>
    </message>
    <message>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1 changed after it was unzipped, so it was kept.</source>
        <translation>%1 a changé après sa décompression ; il a donc été gardé.</translation>
    </message>
    <message>
        <source>%1 exited with code %2</source>
        <translation>%1 s’est terminé avec le code %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) didn&apos;t come out of the zip (e.g. %1). Nothing was changed.</source>
        <translation>
            <numerusform>%Ln fichier n’est pas sorti du zip (par exemple %1). Rien n’a été modifié.</numerusform>
            <numerusform>%Ln fichiers ne sont pas sortis du zip (par exemple %1). Rien n’a été modifié.</numerusform>
        </translation>
    </message>
    <message>
        <source>There isn&apos;t room on this drive for what the zip holds, so it was left alone.</source>
        <translation>Il n’y a pas assez de place sur ce disque pour le contenu du zip ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 changed while it was being unzipped. Nothing was changed.</source>
        <translation>%1 a changé pendant sa décompression. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the index of %1.</source>
        <translation>Impossible de lire l’index de %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%Ln fichier n’est pas dans le zip (par exemple %1).</numerusform>
            <numerusform>%Ln fichiers ne sont pas dans le zip (par exemple %1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The folder changed after zipping: %n file(s) differs from the zip (e.g. %1).</source>
        <translation>
            <numerusform>Le dossier a changé après la compression : %Ln fichier diffère du zip (par exemple %1).</numerusform>
            <numerusform>Le dossier a changé après la compression : %Ln fichiers diffèrent du zip (par exemple %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t save %1: %2</source>
        <translation>Impossible d’enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>%1 isn&apos;t a folder but a file or a link. Nothing was changed.</source>
        <translation>%1 n’est pas un dossier mais un fichier ou un lien. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>The zip didn&apos;t test clean:</source>
        <translation>Le test du zip a échoué :</translation>
    </message>
    <message>
        <source>A %1 is already here and couldn&apos;t be moved away (%2). The folder was left in place.</source>
        <translation>Un %1 est déjà ici et n’a pas pu être mis de côté (%2). Le dossier a été laissé en place.</translation>
    </message>
    <message>
        <source>A %1 folder is already here and couldn&apos;t be moved to the Trash (%2). Nothing was changed.</source>
        <translation>Un dossier %1 est déjà ici et n’a pas pu être mis à la corbeille (%2). Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>The update server answered “%1” for %2.</source>
        <translation>Le serveur de mises à jour a répondu « %1 » pour %2.</translation>
    </message>
    <message>
        <source>The update server can&apos;t be reached: %1.</source>
        <translation>Le serveur de mises à jour est injoignable : %1.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it is not a JSON object.</source>
        <translation>Les informations de mise à jour sont illisibles : ce n’est pas un objet JSON.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it names no version number.</source>
        <translation>Les informations de mise à jour sont illisibles : elles ne donnent aucun numéro de version.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: its download page is not an https address.</source>
        <translation>Les informations de mise à jour sont illisibles : leur page de téléchargement n’est pas une adresse https.</translation>
    </message>
    <message>
        <source>The update address is not an https address: %1.</source>
        <translation>L’adresse de mise à jour n’est pas une adresse https : %1.</translation>
    </message>
    <message>
        <source>The update server didn&apos;t answer in time.</source>
        <translation>Le serveur de mises à jour n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The update information can&apos;t be read: it is larger than an update feed can be.</source>
        <translation>Les informations de mise à jour sont illisibles : elles sont plus grandes qu’un flux de mises à jour ne peut l’être.</translation>
    </message>
    <message>
        <source>The update information isn&apos;t signed with Tolvane&apos;s key, so it was ignored.</source>
        <translation>Les informations de mise à jour ne sont pas signées avec la clé de Tolvane ; elles ont donc été ignorées.</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) isn&apos;t in the zip (e.g. %1).</source>
        <translation>
            <numerusform>%Ln dossier n’est pas dans le zip (par exemple %1).</numerusform>
            <numerusform>%Ln dossiers ne sont pas dans le zip (par exemple %1).</numerusform>
        </translation>
    </message>
    <message>
        <source>The new zip was replaced by another file before it was saved. The folder was left in place.</source>
        <translation>Le nouveau zip a été remplacé par un autre fichier avant d’être enregistré. Le dossier a été laissé en place.</translation>
    </message>
    <message>
        <source>What is left of the folder was kept as %1; %2 holds every other file.</source>
        <translation>Ce qui reste du dossier a été gardé sous le nom %1 ; %2 contient tous les autres fichiers.</translation>
    </message>
    <message>
        <source>%1 holds every file of the folder; what is left of it is hidden beside it as %2 and goes when the removal is tried again.</source>
        <translation>%1 contient tous les fichiers du dossier ; ce qui en reste est caché à côté sous le nom %2 et disparaîtra quand la suppression sera retentée.</translation>
    </message>
    <message>
        <source>%1 is open in another program.</source>
        <translation>%1 est ouvert dans un autre programme.</translation>
    </message>
    <message>
        <source>%1 is open for writing in another program.</source>
        <translation>%1 est ouvert en écriture dans un autre programme.</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %1: %2.</source>
        <translation>Impossible de supprimer %1 : %2.</translation>
    </message>
    <message>
        <source>%1 changed after the folder was checked.</source>
        <translation>%1 a changé après la vérification du dossier.</translation>
    </message>
    <message>
        <source>%1 has an access control list (ACL) that a zip can&apos;t hold.</source>
        <translation>%1 a une liste de contrôle d’accès (ACL) qu’un zip ne peut pas contenir.</translation>
    </message>
    <message>
        <source>%1 has an extended attribute (%2) that a zip can&apos;t hold.</source>
        <translation>%1 a un attribut étendu (%2) qu’un zip ne peut pas contenir.</translation>
    </message>
    <message numerus="yes">
        <source>So do %n other file(s) or folder(s).</source>
        <translation>
            <numerusform>Tout comme %n autre fichier ou dossier.</numerusform>
            <numerusform>Tout comme %n autres fichiers ou dossiers.</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t save %1: this drive can&apos;t rename a file without a risk of replacing one put there meanwhile (%2). The folder was left in place.</source>
        <translation>Impossible d’enregistrer %1 : ce disque ne peut pas renommer un fichier sans risquer d’en remplacer un déposé entre-temps (%2). Le dossier a été laissé en place.</translation>
    </message>
    <message>
        <source>Another user moved Tolvane&apos;s work folder %1 or put a folder of theirs in its place as it was made. Nothing was changed.</source>
        <translation>Un autre utilisateur a déplacé le dossier de travail %1 de Tolvane ou mis un de ses dossiers à sa place dès sa création. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>The zip tool can&apos;t store the name %1, as it holds a DEL character. The folder was left in place.</source>
        <translation>L’outil zip ne peut pas enregistrer le nom %1, car il contient un caractère DEL. Le dossier a été laissé en place.</translation>
    </message>
    <message>
        <source>The unzipped %1 turned out to be a link or another user&apos;s folder, so it wasn&apos;t put in place. Nothing was changed.</source>
        <translation>Le %1 décompressé s’est révélé être un lien ou le dossier d’un autre utilisateur ; il n’a donc pas été mis en place. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>%1 holds Mac entries (__MACOSX) that weren&apos;t restored and couldn&apos;t be moved to the Trash (%2), so it was kept.</source>
        <translation>%1 contient des entrées Mac (__MACOSX) qui n’ont pas été restaurées et n’a pas pu être mis à la corbeille (%2) ; il a donc été conservé.</translation>
    </message>
    <message>
        <source>Couldn&apos;t make sure %1 is written to the drive: %2.</source>
        <translation>Impossible de s’assurer que %1 est écrit sur le disque : %2.</translation>
    </message>
    <message>
        <source>The zip was left in place.</source>
        <translation>Le zip a été laissé en place.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Couldn&apos;t read %1 to check the zip against it: %2</source>
        <translation>Impossible de lire %1 pour y comparer le zip : %2</translation>
    </message>
    <message>
        <source>CRC error in %1.</source>
        <translation>Erreur CRC dans %1.</translation>
    </message>
    <message>
        <source>The zip is cut short: its end is missing.</source>
        <translation>Le zip est tronqué : sa fin manque.</translation>
    </message>
    <message>
        <source>The central directory can&apos;t be read.</source>
        <translation>Le répertoire central est illisible.</translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>Couldn&apos;t open a file manager</source>
        <translation>Impossible d’ouvrir un gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>No program on this computer opened %1.</source>
        <translation>Aucun programme de cet ordinateur n’a ouvert %1.</translation>
    </message>
</context>
<context>
    <name>FolderAccess</name>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
</context>
<context>
    <name>FolderHeader</name>
    <message>
        <source>Zip CaptureOne folders, or unzip CaptureOne.zip files to get sessions back</source>
        <translation>Compresser les dossiers CaptureOne, ou décompresser les fichiers CaptureOne.zip pour retrouver les sessions</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>Réanalyser</translation>
    </message>
    <message>
        <source>Scan the folder again</source>
        <translation>Analyser de nouveau le dossier</translation>
    </message>
    <message>
        <source>&amp;Choose…</source>
        <translation>Ch&amp;oisir…</translation>
    </message>
</context>
<context>
    <name>FooterText</name>
    <message numerus="yes">
        <source>%Ln zipped</source>
        <translation>
            <numerusform>%Ln compressé</numerusform>
            <numerusform>%Ln compressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unzipped</source>
        <translation>
            <numerusform>%Ln décompressé</numerusform>
            <numerusform>%Ln décompressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s)</source>
        <translation>
            <numerusform>%Ln dossier</numerusform>
            <numerusform>%Ln dossiers</numerusform>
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
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln élément</numerusform>
            <numerusform>%Ln éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>environ %1 min restantes</translation>
    </message>
    <message>
        <source>All Zipped</source>
        <translation>Tout est compressé</translation>
    </message>
    <message>
        <source>All Unzipped</source>
        <translation>Tout est décompressé</translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Remaining</source>
        <translation>
            <numerusform>Compresser %Ln restant</numerusform>
            <numerusform>Compresser les %Ln restants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Remaining</source>
        <translation>
            <numerusform>Décompresser %Ln restant</numerusform>
            <numerusform>Décompresser les %Ln restants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zip %Ln Folder(s)</source>
        <translation>
            <numerusform>Compresser %Ln dossier</numerusform>
            <numerusform>Compresser %Ln dossiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzip %Ln Zip(s)</source>
        <translation>
            <numerusform>Décompresser %Ln zip</numerusform>
            <numerusform>Décompresser %Ln zips</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder %1 of %2</source>
        <translation>Dossier %L1 sur %L2</translation>
    </message>
    <message>
        <source>Zip %1 of %2</source>
        <translation>Zip %L1 sur %L2</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message numerus="yes">
        <source>%Ln failed</source>
        <translation>
            <numerusform>%Ln en échec</numerusform>
            <numerusform>%Ln en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left</source>
        <translation>
            <numerusform>%Ln restant</numerusform>
            <numerusform>%Ln restants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read</source>
        <translation>
            <numerusform>%Ln dossier illisible</numerusform>
            <numerusform>%Ln dossiers illisibles</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>moins d’une minute restante</translation>
    </message>
    <message>
        <source>about %1 hr left</source>
        <translation>environ %1 h restantes</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%L1 sur %L2 terminés</translation>
    </message>
    <message numerus="yes">
        <source>%Ln in work</source>
        <translation>
            <numerusform>%Ln en cours</numerusform>
            <numerusform>%Ln en cours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Looked in %n folder(s)</source>
        <translation>
            <numerusform>%Ln dossier parcouru</numerusform>
            <numerusform>%Ln dossiers parcourus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sound (%1)</source>
        <translation>
            <numerusform>%Ln intact (%1)</numerusform>
            <numerusform>%Ln intacts (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln damaged (%1)</source>
        <translation>
            <numerusform>%Ln endommagé (%1)</numerusform>
            <numerusform>%Ln endommagés (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>All Checked</source>
        <translation>Tout est vérifié</translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Remaining</source>
        <translation>
            <numerusform>Vérifier le %Ln restant</numerusform>
            <numerusform>Vérifier les %Ln restants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Check %Ln Zip(s)</source>
        <translation>
            <numerusform>Vérifier %Ln zip</numerusform>
            <numerusform>Vérifier %Ln zips</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemListModel</name>
    <message>
        <source>Retry: Space</source>
        <translation>Réessayer : Espace</translation>
    </message>
    <message>
        <source>Retry: unavailable during a scan or a run</source>
        <translation>Réessayer : indisponible pendant une analyse ou une exécution</translation>
    </message>
</context>
<context>
    <name>ItemListView</name>
    <message>
        <source>Items</source>
        <translation>Éléments</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Copy Message</source>
        <translation>Copier le message</translation>
    </message>
</context>
<context>
    <name>ItemRow</name>
    <message>
        <source>Moving the zip to the Trash…</source>
        <translation>Déplacement du zip vers la corbeille…</translation>
    </message>
    <message>
        <source>Deleting the zip…</source>
        <translation>Suppression du zip…</translation>
    </message>
    <message>
        <source>Moving the folder to the Trash…</source>
        <translation>Déplacement du dossier vers la corbeille…</translation>
    </message>
    <message>
        <source>Deleting the folder…</source>
        <translation>Suppression du dossier…</translation>
    </message>
    <message>
        <source>Still working, no new files for %1</source>
        <translation>Toujours en cours, aucun nouveau fichier depuis %1</translation>
    </message>
    <message>
        <source>No new files for %1. A very large file or a slow or disconnected drive can do this. Cancel stops safely.</source>
        <translation>Aucun nouveau fichier depuis %1. Un très gros fichier ou un disque lent ou déconnecté peut en être la cause. Annuler arrête sans risque.</translation>
    </message>
    <message>
        <source>Big folders take a while to check. Cancel stops safely and keeps the folder.</source>
        <translation>Les gros dossiers sont longs à vérifier. Annuler arrête sans risque et garde le dossier.</translation>
    </message>
    <message>
        <source>%1 %2 of %3 items…</source>
        <translation>%1 : %2 éléments sur %3…</translation>
    </message>
    <message>
        <source>Testing the zip and checking every file is in it…</source>
        <translation>Test du zip et vérification de chaque fichier…</translation>
    </message>
    <message>
        <source>A %1 folder is already here. It goes to the Trash first.</source>
        <translation>Un dossier %1 est déjà ici. Il va d’abord à la corbeille.</translation>
    </message>
    <message>
        <source>Replaces the existing %1</source>
        <translation>Remplace le %1 existant</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%L1 h</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%L1 min</translation>
    </message>
    <message>
        <source>%1s</source>
        <translation>%L1 s</translation>
    </message>
    <message>
        <source>Left hidden by a removal that was cut short. The run finishes it.</source>
        <translation>Laissé caché par une suppression interrompue. L’exécution la termine.</translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>%Ln fichier décompressé → %1 (%2)</numerusform>
            <numerusform>%Ln fichiers décompressés → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) → %1 (%2)</source>
        <translation>
            <numerusform>%Ln fichier → %1 (%2)</numerusform>
            <numerusform>%Ln fichiers → %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) · %1</source>
        <translation>
            <numerusform>%Ln fichier · %1</numerusform>
            <numerusform>%Ln fichiers · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échec : %1</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Intact</translation>
    </message>
</context>
<context>
    <name>ItemRowDelegate</name>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>LaunchArguments</name>
    <message>
        <source>-%1 needs a value.</source>
        <translation>-%1 attend une valeur.</translation>
    </message>
    <message>
        <source>-%1 takes %2, not “%3”.</source>
        <translation>-%1 accepte %2, pas « %3 ».</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Activity Log — Tolvane</source>
        <translation>Journal d’activité — Tolvane</translation>
    </message>
    <message>
        <source>Activity log</source>
        <translation>Journal d’activité</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy the selected lines, or the whole log when none are selected</source>
        <translation>Copier les lignes sélectionnées, ou tout le journal si aucune ne l’est</translation>
    </message>
    <message>
        <source>Show in File &amp;Manager</source>
        <translation>Afficher dans le &amp;gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>About Tolvane</source>
        <translation>À propos de Tolvane</translation>
    </message>
    <message>
        <source>&amp;Drop Extended Attributes and ACLs</source>
        <translation>&amp;Abandonner les attributs étendus et les ACL</translation>
    </message>
    <message>
        <source>Zip folders even where their files have extended attributes or access control lists (ACLs), which a zip can&apos;t hold: they are lost, and the log says so.</source>
        <translation>Compresser les dossiers même si leurs fichiers ont des attributs étendus ou des listes de contrôle d’accès (ACL), qu’un zip ne peut pas contenir : ils sont perdus, et le journal le signale.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Tolvane %1&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Tolvane %1&lt;/p&gt;&lt;p&gt;Logiciel libre sous licence GNU General Public License, version 3 ou ultérieure.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Items at Once</source>
        <translation>&amp;Éléments à la fois</translation>
    </message>
    <message>
        <source>&amp;One at a Time</source>
        <translation>&amp;Un à la fois</translation>
    </message>
    <message>
        <source>&amp;%1 at Once</source>
        <translation>&amp;%1 à la fois</translation>
    </message>
    <message>
        <source>&amp;Automatic: One per Core, One on a Spinning Disk</source>
        <translation>&amp;Automatique : un par cœur, un seul sur disque à plateaux</translation>
    </message>
    <message>
        <source>&amp;Choose Folder…</source>
        <translation>&amp;Choisir un dossier…</translation>
    </message>
    <message>
        <source>&amp;Rescan</source>
        <translation>&amp;Réanalyser</translation>
    </message>
    <message>
        <source>&amp;Store Files That Don&apos;t Compress</source>
        <translation>&amp;Stocker les fichiers incompressibles</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Send &amp;Diagnostics…</source>
        <translation>Envoyer les &amp;diagnostics…</translation>
    </message>
    <message>
        <source>Ac&amp;tivity Log</source>
        <translation>Journal d’ac&amp;tivité</translation>
    </message>
    <message>
        <source>Show &amp;Log in File Manager</source>
        <translation>Afficher le &amp;journal dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>&amp;Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>&amp;About Tolvane</source>
        <translation>À &amp;propos de Tolvane</translation>
    </message>
    <message>
        <source>Chec&amp;k Zips</source>
        <translation>&amp;Vérifier les zips</translation>
    </message>
</context>
<context>
    <name>ModeWords</name>
    <message>
        <source>Zip</source>
        <comment>the mode&apos;s button; a verb</comment>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Zipping</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Compression</translation>
    </message>
    <message>
        <source>zipped</source>
        <comment>after a count: 3 zipped</comment>
        <translation>compressés</translation>
    </message>
    <message>
        <source>Zipped</source>
        <comment>a notification, before a count of folders</comment>
        <translation>Compressés</translation>
    </message>
    <message>
        <source>folder</source>
        <comment>one CaptureOne folder, in a sentence</comment>
        <translation>dossier</translation>
    </message>
    <message>
        <source>No CaptureOne folders in this folder.</source>
        <translation>Aucun dossier CaptureOne dans ce dossier.</translation>
    </message>
    <message>
        <source>No CaptureOne Folders</source>
        <comment>a title</comment>
        <translation>Aucun dossier CaptureOne</translation>
    </message>
    <message>
        <source>Nothing to zip in this folder.</source>
        <translation>Rien à compresser dans ce dossier.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n CaptureOne folder(s) to zip instead.</source>
        <translation>
            <numerusform>%Ln dossier CaptureOne à compresser trouvé à la place.</numerusform>
            <numerusform>%Ln dossiers CaptureOne à compresser trouvés à la place.</numerusform>
        </translation>
    </message>
    <message>
        <source>What to do with each CaptureOne folder once its zip is verified</source>
        <comment>a tooltip</comment>
        <translation>Que faire de chaque dossier CaptureOne une fois son zip vérifié</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash: the new zip replaces it</source>
        <comment>a dry run&apos;s step; %1 a path</comment>
        <translation>Mettrait %1 à la corbeille : le nouveau zip le remplace</translation>
    </message>
    <message>
        <source>Unzip</source>
        <comment>the mode&apos;s button; a verb</comment>
        <translation>Décompresser</translation>
    </message>
    <message>
        <source>Unzipping</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>unzipped</source>
        <comment>after a count: 3 unzipped</comment>
        <translation>décompressés</translation>
    </message>
    <message>
        <source>Unzipped</source>
        <comment>a notification, before a count of zips</comment>
        <translation>Décompressés</translation>
    </message>
    <message>
        <source>zip</source>
        <comment>one CaptureOne.zip, in a sentence</comment>
        <translation>zip</translation>
    </message>
    <message>
        <source>%1 unzipped</source>
        <comment>a zip&apos;s size: 3 MB unzipped</comment>
        <translation>%1 décompressés</translation>
    </message>
    <message>
        <source>No CaptureOne.zip files in this folder.</source>
        <translation>Aucun fichier CaptureOne.zip dans ce dossier.</translation>
    </message>
    <message>
        <source>No CaptureOne Zips</source>
        <comment>a title</comment>
        <translation>Aucun zip CaptureOne</translation>
    </message>
    <message>
        <source>Nothing to unzip in this folder.</source>
        <translation>Rien à décompresser dans ce dossier.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n CaptureOne.zip file(s) to unzip instead.</source>
        <translation>
            <numerusform>%Ln fichier CaptureOne.zip à décompresser trouvé à la place.</numerusform>
            <numerusform>%Ln fichiers CaptureOne.zip à décompresser trouvés à la place.</numerusform>
        </translation>
    </message>
    <message>
        <source>What to do with each zip once its folder is unzipped and checked</source>
        <comment>a tooltip</comment>
        <translation>Que faire de chaque zip une fois son dossier décompressé et vérifié</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash: the restored folder takes its place</source>
        <comment>a dry run&apos;s step; %1 a path</comment>
        <translation>Mettrait %1 à la corbeille : le dossier restauré prend sa place</translation>
    </message>
    <message>
        <source>Zipped, but couldn&apos;t remove the folder: %1</source>
        <comment>%1 the reason</comment>
        <translation>Compressé, mais impossible de retirer le dossier : %1</translation>
    </message>
    <message>
        <source>Unzipped, but couldn&apos;t remove the zip: %1</source>
        <comment>%1 the reason</comment>
        <translation>Décompressé, mais impossible de retirer le zip : %1</translation>
    </message>
    <message>
        <source>the zip already there went to the Trash</source>
        <translation>le zip déjà présent est allé à la corbeille</translation>
    </message>
    <message>
        <source>the zip already there was kept as %1</source>
        <comment>%1 a file name</comment>
        <translation>le zip déjà présent a été gardé sous le nom %1</translation>
    </message>
    <message>
        <source>the folder already there went to the Trash</source>
        <translation>le dossier déjà présent est allé à la corbeille</translation>
    </message>
    <message>
        <source>&amp;Zip</source>
        <comment>the mode&apos;s button, with its Alt letter</comment>
        <translation>&amp;Compresser</translation>
    </message>
    <message>
        <source>Zip &amp;Instead</source>
        <comment>a button, with its Alt letter</comment>
        <translation>Compresser &amp;plutôt</translation>
    </message>
    <message>
        <source>&amp;Unzip</source>
        <comment>the mode&apos;s button, with its Alt letter</comment>
        <translation>&amp;Décompresser</translation>
    </message>
    <message>
        <source>Unzip &amp;Instead</source>
        <comment>a button, with its Alt letter</comment>
        <translation>Décompresser &amp;plutôt</translation>
    </message>
    <message>
        <source>Check</source>
        <comment>proving zips; a verb</comment>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Checking</source>
        <comment>a row&apos;s step, before its counts</comment>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>sound</source>
        <comment>after a count of zips: 3 sound</comment>
        <translation>intacts</translation>
    </message>
    <message>
        <source>Checked</source>
        <comment>a notification, before a count of zips</comment>
        <translation>Vérifié</translation>
    </message>
    <message>
        <source>Nothing to check in this folder.</source>
        <translation>Rien à vérifier dans ce dossier.</translation>
    </message>
</context>
<context>
    <name>NothingFound</name>
    <message>
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Folder Not Found</source>
        <translation>Dossier introuvable</translation>
    </message>
    <message>
        <source>“%1” doesn&apos;t exist. It may have been moved, renamed or removed.</source>
        <translation>« %1 » n’existe pas. Il a peut-être été déplacé, renommé ou supprimé.</translation>
    </message>
    <message>
        <source>Not a Folder</source>
        <translation>Ce n’est pas un dossier</translation>
    </message>
    <message>
        <source>“%1” isn&apos;t a folder. Choose a folder to look for CaptureOne folders and zips in.</source>
        <translation>« %1 » n’est pas un dossier. Choisissez un dossier où chercher des dossiers CaptureOne et des zips.</translation>
    </message>
    <message>
        <source>Couldn&apos;t Read This Folder</source>
        <translation>Impossible de lire ce dossier</translation>
    </message>
    <message>
        <source>“%1” can&apos;t be read: %2.</source>
        <translation>Impossible de lire « %1 » : %2.</translation>
    </message>
</context>
<context>
    <name>QuitConfirmation</name>
    <message>
        <source>Zipping is still in progress</source>
        <translation>La compression est encore en cours</translation>
    </message>
    <message>
        <source>If you quit now, the current zip is stopped and its folder is left untouched. The remaining folders won&apos;t be zipped.</source>
        <translation>Si vous quittez maintenant, le zip en cours est arrêté et son dossier reste intact. Les dossiers restants ne seront pas compressés.</translation>
    </message>
    <message>
        <source>&amp;Keep Zipping</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <source>&amp;Quit Anyway</source>
        <translation>&amp;Quitter quand même</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>· %1 (not unzipped)</source>
        <translation>· %1 (non décompressé)</translation>
    </message>
    <message>
        <source>· %1 (not zipped)</source>
        <translation>· %1 (non compressé)</translation>
    </message>
    <message>
        <source>✓ %1 (%2 files unzipped)</source>
        <translation>✓ %1 (%2 fichiers décompressés)</translation>
    </message>
    <message>
        <source>✓ %1 (%2 files → %3)</source>
        <translation>✓ %1 (%2 fichiers → %3)</translation>
    </message>
    <message>
        <source>· %1 (not unzipped: %2)</source>
        <translation>· %1 (non décompressé : %2)</translation>
    </message>
    <message>
        <source>· %1 (not zipped: %2)</source>
        <translation>· %1 (non compressé : %2)</translation>
    </message>
    <message>
        <source>· %1 (not checked)</source>
        <translation>· %1 (non vérifié)</translation>
    </message>
    <message>
        <source>· %1 (not checked: %2)</source>
        <translation>· %1 (non vérifié : %2)</translation>
    </message>
    <message>
        <source>✓ %1 (sound)</source>
        <translation>✓ %1 (intact)</translation>
    </message>
</context>
<context>
    <name>ReportFile</name>
    <message>
        <source>Cancelled: yes</source>
        <translation>Annulé : oui</translation>
    </message>
    <message>
        <source>Cancelled: no</source>
        <translation>Annulé : non</translation>
    </message>
    <message>
        <source>Started: %1</source>
        <translation>Début : %1</translation>
    </message>
    <message>
        <source>Took: %1</source>
        <translation>Durée : %1</translation>
    </message>
    <message>
        <source>can&apos;t write the report to %1: %2</source>
        <translation>impossible d’écrire le rapport dans %1 : %2</translation>
    </message>
    <message>
        <source>Dry run: nothing was changed.</source>
        <translation>Essai à blanc : rien n’a été modifié.</translation>
    </message>
</context>
<context>
    <name>RunEndNotice</name>
    <message numerus="yes">
        <source>%Ln zip(s) failed</source>
        <translation>
            <numerusform>%Ln zip en échec</numerusform>
            <numerusform>%Ln zips en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) failed</source>
        <translation>
            <numerusform>%Ln dossier en échec</numerusform>
            <numerusform>%Ln dossiers en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unzipped %Ln zip(s)</source>
        <translation>
            <numerusform>%Ln zip décompressé</numerusform>
            <numerusform>%Ln zips décompressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Zipped %Ln folder(s)</source>
        <translation>
            <numerusform>%Ln dossier compressé</numerusform>
            <numerusform>%Ln dossiers compressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) damaged</source>
        <translation>
            <numerusform>%Ln zip endommagé</numerusform>
            <numerusform>%Ln zips endommagés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln zip(s) sound</source>
        <translation>
            <numerusform>%Ln zip intact</numerusform>
            <numerusform>%Ln zips intacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFigures</name>
    <message numerus="yes">
        <source>%Ln file(s)</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %Ln zip(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 dans %Ln zip → %2 ; %3 → %4</numerusform>
            <numerusform>%1 dans %Ln zips → %2 ; %3 → %4</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %Ln folder(s) → %2; %3 → %4</source>
        <translation>
            <numerusform>%1 dans %Ln dossier → %2 ; %3 → %4</numerusform>
            <numerusform>%1 dans %Ln dossiers → %2 ; %3 → %4</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFooter</name>
    <message>
        <source>Run progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>After zipping</source>
        <translation>Après la compression</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Copy a summary of this run, or send the log to support</source>
        <translation>Copier un résumé de cette exécution, ou envoyer le journal à l’assistance</translation>
    </message>
    <message>
        <source>Stop now (Esc). The folder or zip being worked on is left untouched.</source>
        <translation>Arrêter maintenant (Échap). Le dossier ou le zip en cours reste intact.</translation>
    </message>
    <message>
        <source>After unzipping</source>
        <translation>Après la décompression</translation>
    </message>
    <message numerus="yes">
        <source>Retry %n Failed</source>
        <translation>
            <numerusform>Réessayer l’échec (%Ln)</numerusform>
            <numerusform>Réessayer les échecs (%Ln)</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>&amp;Copy Report</source>
        <translation>&amp;Copier le rapport</translation>
    </message>
    <message>
        <source>Send &amp;Diagnostics to Support…</source>
        <translation>Envoyer les &amp;diagnostics à l’assistance…</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>ScanningState</name>
    <message>
        <source>Looking for CaptureOne folders and zips…</source>
        <translation>Recherche des dossiers CaptureOne et des zips…</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>couldn&apos;t write to standard output: %1</source>
        <translation>impossible d’écrire sur la sortie standard : %1</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>link</source>
        <comment>the scan&apos;s kind of a link to a folder</comment>
        <translation>lien</translation>
    </message>
    <message>
        <source>hidden</source>
        <comment>the scan&apos;s kind of a folder a removal cut short left hidden</comment>
        <translation>caché</translation>
    </message>
    <message>
        <source>Unzipped %1 → %2 (%3)</source>
        <translation>Décompressé : %1 → %2 (%3)</translation>
    </message>
    <message>
        <source>%1 → %2 (%3)</source>
        <translation>%1 → %2 (%3)</translation>
    </message>
    <message>
        <source>Cleaning up; Tolvane stops as soon as the item in work has let go of its files.</source>
        <translation>Nettoyage ; Tolvane s’arrête dès que l’élément en cours a libéré ses fichiers.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>left by a removal that was cut short; a run settles it</source>
        <translation>laissé par une suppression interrompue ; une exécution le règle</translation>
    </message>
    <message>
        <source>a link to a folder, not followed</source>
        <translation>un lien vers un dossier, non suivi</translation>
    </message>
    <message>
        <source>%1 (%2, %3) and %4 (%5 unzipped)</source>
        <translation>%1 (%2, %3) et %4 (%5 décompressés)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln link(s) not followed</source>
        <translation>
            <numerusform>%Ln lien non suivi</numerusform>
            <numerusform>%Ln liens non suivis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln left by a removal that was cut short</source>
        <translation>
            <numerusform>%Ln laissé par une suppression interrompue</numerusform>
            <numerusform>%Ln laissés par une suppression interrompue</numerusform>
        </translation>
    </message>
    <message>
        <source>Would put %1 back as the folder, as its zip doesn&apos;t hold it: %2</source>
        <translation>Remettrait %1 en place comme dossier, car son zip ne le contient pas : %2</translation>
    </message>
    <message>
        <source>Would delete %1, left by a removal that was cut short: its zip holds every file of it</source>
        <translation>Supprimerait %1, laissé par une suppression interrompue : son zip en contient tous les fichiers</translation>
    </message>
    <message>
        <source>Would delete %1</source>
        <translation>Supprimerait %1</translation>
    </message>
    <message>
        <source>Would move %1 to the Trash</source>
        <translation>Mettrait %1 à la corbeille</translation>
    </message>
    <message>
        <source>Every CaptureOne folder here changed within %1; nothing to zip.</source>
        <translation>Chaque dossier CaptureOne ici a été modifié il y a moins de %1 ; rien à compresser.</translation>
    </message>
    <message>
        <source>FAILED %1</source>
        <comment>an item&apos;s line; %1 why</comment>
        <translation>ÉCHEC %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) couldn&apos;t be read (named above)</source>
        <translation>
            <numerusform>%Ln dossier n’a pas pu être lu (voir plus haut)</numerusform>
            <numerusform>%Ln dossiers n’ont pas pu être lus (voir plus haut)</numerusform>
        </translation>
    </message>
    <message>
        <source>Would leave %1 alone: %2</source>
        <translation>Laisserait %1 tel quel : %2</translation>
    </message>
    <message>
        <source>Would unzip %1 (%2, %3)</source>
        <translation>Décompresserait %1 (%2, %3)</translation>
    </message>
    <message>
        <source>Would zip %1 (%2, %3)</source>
        <translation>Compresserait %1 (%2, %3)</translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then delete them.</source>
        <translation>
            <numerusform>%Ln zip (%1) serait décompressé, puis supprimé.</numerusform>
            <numerusform>%Ln zips (%1) seraient décompressés, puis supprimés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then delete them.</source>
        <translation>
            <numerusform>%Ln dossier (%1) serait compressé, puis supprimé.</numerusform>
            <numerusform>%Ln dossiers (%1) seraient compressés, puis supprimés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>%Ln zip (%1) serait décompressé, puis mis à la corbeille.</numerusform>
            <numerusform>%Ln zips (%1) seraient décompressés, puis mis à la corbeille.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1), then move them to the Trash.</source>
        <translation>
            <numerusform>%Ln dossier (%1) serait compressé, puis mis à la corbeille.</numerusform>
            <numerusform>%Ln dossiers (%1) seraient compressés, puis mis à la corbeille.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would unzip %Ln zip(s) (%1) and keep them.</source>
        <translation>
            <numerusform>%Ln zip (%1) serait décompressé et gardé.</numerusform>
            <numerusform>%Ln zips (%1) seraient décompressés et gardés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would zip %Ln folder(s) (%1) and keep them.</source>
        <translation>
            <numerusform>%Ln dossier (%1) serait compressé et gardé.</numerusform>
            <numerusform>%Ln dossiers (%1) seraient compressés et gardés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would leave %Ln folder(s) alone, changed within %1.</source>
        <translation>
            <numerusform>%Ln dossier serait laissé tel quel, modifié il y a moins de %1.</numerusform>
            <numerusform>%Ln dossiers seraient laissés tels quels, modifiés il y a moins de %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them would fail.</source>
        <translation>
            <numerusform>%Ln d’entre eux échouerait.</numerusform>
            <numerusform>%Ln d’entre eux échoueraient.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Rien n’a été modifié.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln folder(s) changed within %1</source>
        <translation>
            <numerusform>%Ln dossier modifié il y a moins de %1</numerusform>
            <numerusform>%Ln dossiers modifiés il y a moins de %1</numerusform>
        </translation>
    </message>
    <message>
        <source>DAMAGED %1</source>
        <comment>a zip&apos;s line; %1 the damage</comment>
        <translation>ENDOMMAGÉ %1</translation>
    </message>
    <message>
        <source>Sound (%1)</source>
        <comment>a zip&apos;s line; %1 its size</comment>
        <translation>Intact (%1)</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Couldn&apos;t check for updates</source>
        <translation>Impossible de rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Tolvane is up to date</source>
        <translation>Tolvane est à jour</translation>
    </message>
    <message>
        <source>Version %1 is the newest version.</source>
        <translation>La version %1 est la plus récente.</translation>
    </message>
    <message>
        <source>Tolvane %1 is available</source>
        <translation>Tolvane %1 est disponible</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Vous avez la version %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Ouvrir la page de téléchargement</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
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
        <translation>Utilisation : tolvane [-CLÉ VALEUR]... [DOSSIER | CaptureOne.zip]
Ouvre la fenêtre de Tolvane sur DOSSIER : chaque dossier CaptureOne qu’il contient peut être
remplacé par un CaptureOne.zip vérifié, et les dossiers restaurés à partir des zips. Un
CaptureOne.zip s’ouvre en mode décompression. Une fenêtre déjà ouverte reprend le dossier.

Réglages pour ce lancement seulement (le fichier de réglages reste inchangé) :
  -afterZip delete|trash|keep     ce que devient un dossier une fois son zip vérifié
  -afterUnzip delete|trash|keep   ce que devient un zip une fois son dossier restauré
  -storeIncompressible YES|NO     stocker tels quels les fichiers qui ne se compressent pas
  -dropXattrs YES|NO              compresser les dossiers même si des attributs étendus se perdent
  -jobs 1-64|auto                 combien d’éléments sont traités à la fois

Automatisation (avec QT_QPA_PLATFORM=offscreen, aucun écran n’est nécessaire) :
  -TLOpen CHEMIN                  ouvrir CHEMIN et l’analyser
  -TLMode zip|unzip               le type de travail
  -TLAutoStart YES|NO             lancer le traitement à la fin de l’analyse
  -TLStatusLog CHEMIN             écrire l’état du traitement dans CHEMIN, chaque seconde
  -TLCancelAfter SECONDES         annuler le traitement après ce délai
  -TLQuitWhenDone YES|NO          quitter à la fin du traitement ; le code de sortie est 1
                                  si le dossier n’a pas pu être lu

  -h, --help                      afficher cette aide
  --version                       afficher la version

Sans fenêtre : tolvane-cli --help. Plus d’informations : man tolvane.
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
        <translation>%1&#x202f;% — %2 — Tolvane</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>can&apos;t read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>can&apos;t write the report to %1: %2</source>
        <translation>impossible d’écrire le rapport dans %1 : %2</translation>
    </message>
    <message>
        <source>couldn&apos;t show the notification: %1</source>
        <translation>impossible d’afficher la notification : %1</translation>
    </message>
</context>
</TS>

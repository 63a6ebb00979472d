<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name></name>
    <message id="lc_Atts">
        <source>Attachments</source>
        <translation>Anlagen</translation>
    </message>
    <message id="lc_AttSaved">
        <source>%d attachments from %d messages saved to %s</source>
        <translation>%d Anlagen aus %d Nachrichten gespeichert in %s</translation>
    </message>
    <message id="lc_Cancelled">
        <source>Cancelled after %d messages.</source>
        <translation>Abgebrochen nach %d Nachrichten.</translation>
    </message>
    <message id="lc_Confirmation">
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message id="lc_DeletedFound">
        <source>%d deleted messages found.</source>
        <translation>%d gelöschte Nachrichten gefunden.</translation>
    </message>
    <message id="lc_DownloadQuery">
        <source>Do you want to download it?</source>
        <translation>Möchten Sie es herunterladen?</translation>
    </message>
    <message id="lc_EA">
        <source>E-Mail Addresses</source>
        <translation>E-Mail-Adressen</translation>
    </message>
    <message id="lc_ElapsedTime">
        <source>Elapsed time: %1.2f s</source>
        <translation>Verstrichene Zeit: %1.2f s</translation>
    </message>
    <message id="lc_Error">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="lc_FileNotExists">
        <source>File %s does not exist.</source>
        <translation>Die Datei %s existiert nicht.</translation>
    </message>
    <message id="lc_FileNotSupported">
        <source>File is not in supported format.</source>
        <translation>Die Datei hat kein unterstütztes Format.</translation>
    </message>
    <message id="lc_FileProps">
        <source>File Properties</source>
        <translation>Dateieigenschaften</translation>
    </message>
    <message id="lc_Filtering">
        <source>Filtering...</source>
        <translation>Filtern...</translation>
    </message>
    <message id="lc_FolderNotExists">
        <source>Folder %s does not exist.</source>
        <translation>Der Ordner %s existiert nicht.</translation>
    </message>
    <message id="lc_Format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="lc_Information">
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message id="lc_Lines">
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message id="lc_LoadFailed">
        <source>Load failed</source>
        <translation>Laden fehlgeschlagen</translation>
    </message>
    <message id="lc_Loading">
        <source>Loading...</source>
        <translation>Laden...</translation>
    </message>
    <message id="lc_Message">
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message id="lc_MsgSaved">
        <source>%d messages saved to %s</source>
        <translation>%d Nachrichten gespeichert in %s</translation>
    </message>
    <message id="lc_NewVersionAvail">
        <source>New version %s is available.</source>
        <translation>Neue Version %s ist verfügbar.</translation>
    </message>
    <message id="lc_NoNewVersion">
        <source>No new version available.</source>
        <translation>Keine neue Version verfügbar.</translation>
    </message>
    <message id="lc_OpenAtt">
        <source>Do you want to open this attachment?</source>
        <translation>Möchten Sie diese Anlage öffnen?</translation>
    </message>
    <message id="lc_Overwrite">
        <source>Overwrite existing file %s?</source>
        <translation>Vorhandene Datei %s überschreiben?</translation>
    </message>
    <message id="lc_Reading">
        <source>Reading...</source>
        <translation>Lesen...</translation>
    </message>
    <message id="lc_SaveFailed">
        <source>%d failed</source>
        <translation>%d fehlgeschlagen</translation>
    </message>
    <message id="lc_SaveIntoStore">
        <source>Cannot save into %s: it lies in the folder of the store being saved, which is never changed.</source>
        <translation>Speichern in %s nicht möglich: der Ordner gehört zum gespeicherten Postfach, das nie verändert wird.</translation>
    </message>
    <message id="lc_SaveProblem">
        <source>There is problem with file saving for e-mail with subject &quot;%s&quot; from &quot;%s&quot;. Enter please new filename.</source>
        <translation>Die E-Mail mit dem Betreff „%s“ von „%s“ konnte nicht gespeichert werden. Bitte geben Sie einen neuen Dateinamen ein.</translation>
    </message>
    <message id="lc_Saving">
        <source>Saving messages...</source>
        <translation>Nachrichten speichern...</translation>
    </message>
    <message id="lc_Selected">
        <source>Selected</source>
        <translation>Markiert</translation>
    </message>
    <message id="lc_SelectFolder">
        <source>Select folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message id="lc_TextNotFound">
        <source>Text not found.</source>
        <translation>Text nicht gefunden.</translation>
    </message>
    <message id="lc_To">
        <source>To</source>
        <translation>An</translation>
    </message>
    <message id="lc_Total">
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message id="lc_Visible">
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message id="lc_Warning">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="lc_MboxSaveProblem">
        <source>There is problem with saving the mailbox file &quot;%s&quot;. Enter please new filename.</source>
        <translation>Die Postfachdatei „%s“ konnte nicht gespeichert werden. Bitte geben Sie einen neuen Dateinamen ein.</translation>
    </message>
</context>
<context>
    <name>FilterField</name>
    <message>
        <source>From+Subject+To+Body</source>
        <translation>Von+Betreff+An+Text</translation>
    </message>
    <message>
        <source>From+Subject+To</source>
        <translation>Von+Betreff+An</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
</context>
<context>
    <name>Languages</name>
    <message>
        <source>English</source>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Print to PDF file</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
</context>
<context>
    <name>StoreType</name>
    <message>
        <source>EML folder</source>
        <translation>EML-Ordner</translation>
    </message>
</context>
<context>
    <name>lettora::gui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>A read-only viewer for the mail stores of desktop mail clients.</source>
        <translation>Ein Betrachter für die Postfächer von Desktop-E-Mail-Programmen, der nur liest.</translation>
    </message>
    <message>
        <source>Licence: GNU General Public License, version 3 or later.</source>
        <translation>Lizenz: GNU General Public License, Version 3 oder neuer.</translation>
    </message>
    <message>
        <source>Built with %1, %2, on %3</source>
        <translation>Erstellt mit %1, %2, am %3</translation>
    </message>
    <message>
        <source>&amp;Libraries in use:</source>
        <translation>Verwendete &amp;Bibliotheken:</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>lettora::gui::AttachmentPanel</name>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Save all...</source>
        <translation>Alle speichern...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a %2 and can run programs on this computer. Open it anyway?</source>
        <translation>„%1“ ist vom Typ %2 und kann Programme auf diesem Computer ausführen. Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>Save attachment...</source>
        <translation>Anlage speichern...</translation>
    </message>
</context>
<context>
    <name>lettora::gui::EntryListModel</name>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Size [B]</source>
        <translation>Größe [B]</translation>
    </message>
</context>
<context>
    <name>lettora::gui::FindDialog</name>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganze Wörter</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>Su&amp;chen nach:</translation>
    </message>
</context>
<context>
    <name>lettora::gui::HeaderPanel</name>
    <message>
        <source>Header</source>
        <translation>Kopfzeilen</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>CC:</source>
        <translation>Kopie:</translation>
    </message>
    <message>
        <source>BCC:</source>
        <translation>Blindkopie:</translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation>Zeitstempel:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
</context>
<context>
    <name>lettora::gui::HtmlView</name>
    <message>
        <source>Show images</source>
        <translation>Bilder anzeigen</translation>
    </message>
</context>
<context>
    <name>lettora::gui::LayoutManagerRegistryStorage</name>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>lettora::gui::MainWindow</name>
    <message>
        <source>New version is available. Click here to download it.</source>
        <translation>Eine neue Version ist verfügbar. Hier klicken, um sie herunterzuladen.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Evaluate attachment presence</source>
        <translation>Vorhandensein von Anlagen prüfen</translation>
    </message>
    <message>
        <source>Look for deleted messages</source>
        <translation>Nach gelöschten Nachrichten suchen</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Beim Start nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Persistent settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Untereinander</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The language &quot;%1&quot; cannot be loaded.</source>
        <translation>Die Sprache „%1“ kann nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>lettora::gui::MessageCommands</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles markieren</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Active Links</source>
        <translation>Aktive Links</translation>
    </message>
</context>
<context>
    <name>lettora::gui::MessageWindow</name>
    <message>
        <source> Body </source>
        <translation> Inhalt </translation>
    </message>
    <message>
        <source> Source </source>
        <translation> Quelltext </translation>
    </message>
    <message>
        <source> Plain </source>
        <translation> Nur Text </translation>
    </message>
    <message>
        <source> HTML </source>
        <translation> HTML </translation>
    </message>
</context>
<context>
    <name>lettora::gui::OpenWizard</name>
    <message>
        <source>Open Wizard</source>
        <translation>Öffnen-Assistent</translation>
    </message>
    <message>
        <source>[ Open what? ]</source>
        <translation>[ Was öffnen? ]</translation>
    </message>
    <message>
        <source>Mozilla Thunderbird message database</source>
        <translation>Mozilla-Thunderbird-Nachrichtendatenbank</translation>
    </message>
    <message>
        <source>Browse current TB store</source>
        <translation>Aktuellen TB-Speicher durchsuchen</translation>
    </message>
    <message>
        <source>Folder containing e-mail files (EML)</source>
        <translation>Ordner mit E-Mail-Dateien (EML)</translation>
    </message>
    <message>
        <source>Browse current Win/Live Mail store</source>
        <translation>Aktuellen Win/Live-Mail-Speicher durchsuchen</translation>
    </message>
    <message>
        <source>Single EML file</source>
        <translation>Einzelne EML-Datei</translation>
    </message>
    <message>
        <source>Outlook Express message database</source>
        <translation>Outlook-Express-Nachrichtendatenbank</translation>
    </message>
    <message>
        <source>Browse current OE store</source>
        <translation>Aktuellen OE-Speicher durchsuchen</translation>
    </message>
    <message>
        <source>Double-click to browse</source>
        <translation>Doppelklick zum Durchsuchen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Evaluate attachment presence</source>
        <translation>Vorhandensein von Anlagen prüfen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Outlook Express message databases (*.dbx *.mbx)</source>
        <translation>Outlook-Express-Nachrichtendatenbanken (*.dbx *.mbx)</translation>
    </message>
    <message>
        <source>Email files (*.eml)</source>
        <translation>E-Mail-Dateien (*.eml)</translation>
    </message>
    <message>
        <source>Mozilla Thunderbird message databases (*)</source>
        <translation>Mozilla-Thunderbird-Nachrichtendatenbanken (*)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>lettora::gui::SaveDialog</name>
    <message>
        <source>Save e-mail as</source>
        <translation>E-Mail speichern unter</translation>
    </message>
    <message>
        <source>New filename</source>
        <translation>Neuer Dateiname</translation>
    </message>
    <message>
        <source>Double-click to open file sav dialog</source>
        <translation>Doppelklick öffnet den Dialog zum Speichern</translation>
    </message>
    <message>
        <source>E-mails (*.eml);;All files (*)</source>
        <translation>E-Mails (*.eml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save mailbox as</source>
        <translation>Postfach speichern unter</translation>
    </message>
    <message>
        <source>Mailboxes (*.mbox);;All files (*)</source>
        <translation>Postfächer (*.mbox);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>lettora::gui::StatusPanels</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>lettora::gui::StoreBrowser</name>
    <message>
        <source>Current session message databases</source>
        <translation>Nachrichtendatenbanken der aktuellen Sitzung</translation>
    </message>
    <message>
        <source>Identity / Folder</source>
        <translation>Identität / Ordner</translation>
    </message>
    <message>
        <source>Size [B]</source>
        <translation>Größe [B]</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>lettora::gui::ViewerWindow</name>
    <message>
        <source>Information</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Switch filter on/off</source>
        <translation>Filter ein-/ausschalten</translation>
    </message>
    <message>
        <source>Set filter on/off</source>
        <translation>Filter ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Message view...</source>
        <translation>Nachricht anzeigen...</translation>
    </message>
    <message>
        <source>View message details</source>
        <translation>Die Nachricht im Einzelnen anzeigen</translation>
    </message>
    <message>
        <source>Collect e-mail addresses...</source>
        <translation>E-Mail-Adressen sammeln...</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Keine markieren</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Markierung umkehren</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save selected messages</source>
        <translation>Markierte Nachrichten speichern</translation>
    </message>
    <message>
        <source>E-mail...</source>
        <translation>E-Mail...</translation>
    </message>
    <message>
        <source>Body only...</source>
        <translation>Nur Inhalt...</translation>
    </message>
    <message>
        <source>Attachments only...</source>
        <translation>Nur Anlagen...</translation>
    </message>
    <message>
        <source>Mailbox file...</source>
        <translation>Postfachdatei...</translation>
    </message>
    <message>
        <source>Save selected messages in one mailbox file for another mail program</source>
        <translation>Ausgewählte Nachrichten in einer Postfachdatei für ein anderes E-Mail-Programm speichern</translation>
    </message>
</context>
<context>
    <name>lettora::gui::WindowBarMenu</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Minimize All</source>
        <translation>Alle minimieren</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Auto Size</source>
        <translation>Automatische Größe</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;keines&gt;</translation>
    </message>
</context>
</TS>

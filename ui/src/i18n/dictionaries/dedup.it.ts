// Italian texts of the duplicates tab.
const dedup: Record<string, string> = {
  'dedup.title': 'Duplicati delle schermate: {name}',
  'dedup.analyze.start': 'Avvia analisi',
  'dedup.analyze.running': 'Analisi in corso…',
  'dedup.analyze.progress': 'Analisi in corso… {done} / {total}',
  'dedup.analyze.cancel': 'Interrompi analisi',
  'dedup.analyze.failed': 'Analisi non riuscita: {detail}',
  'dedup.aborting': 'Interruzione…',
  'dedup.analyzed': 'Immagini confrontate: {count}',
  'dedup.no.dir.hint':
    'Questo materiale non ha ancora una cartella delle schermate. Impostane le cartelle in Materiale e capitoli, poi cattura le schermate.',
  'dedup.notice.no.dir': 'Non c’è alcuna cartella delle schermate da analizzare.',
  'dedup.notice.empty.dir': 'La cartella delle schermate non contiene ancora immagini.',
  'dedup.similarity': 'Somiglianza',
  'dedup.more.results': 'Più risultati',
  'dedup.more.precise': 'Più preciso',
  'dedup.similarity.tip':
    'Le immagini le cui impronte coincidono almeno in questa misura vengono raggruppate; più basso trova di più, più alto solo quelle quasi identiche.',
  'dedup.size': 'Dimensione schede',
  'dedup.size.small': 'Piccola',
  'dedup.size.large': 'Grande',
  'dedup.size.tip': 'Larghezza delle schede immagine',
  'dedup.total': 'Immagini: {count}',
  'dedup.groups.suspect': 'Gruppi sospetti: {count}',
  'dedup.involved': 'Immagini coinvolte: {count}',
  'dedup.exact': 'Duplicati esatti: {count}',
  'dedup.mark.hint': 'Segna ✓ per tenere o ✗ per scartare, poi elimina gruppo per gruppo.',
  'dedup.empty': 'Nessuna schermata ha raggiunto la soglia di somiglianza ({threshold}%)',
  'dedup.group': 'Gruppo {index}',
  'dedup.group.count': '{count} immagini',
  'dedup.group.count.one': '1 immagine',
  'dedup.keep.others': 'Elimina le {count} segnate ✗',
  'dedup.discard.marked.tip': 'Elimina le immagini segnate ✗ di questo gruppo, con le relative schede della schermata',
  'dedup.delete.others': 'Tieni le {count} segnate ✓, elimina le altre',
  'dedup.keep.marked.tip':
    'Elimina ogni immagine di questo gruppo non segnata ✓, con la relativa scheda della schermata',
  'dedup.mark.keep.tip': 'Tieni questa immagine',
  'dedup.mark.discard.tip': 'Scarta questa immagine',
  'dedup.card.similarity': 'Somiglianza {percent}%',
  'dedup.card.exact.suffix': ' · Duplicato esatto',
  'dedup.delete.done': '{count} immagini eliminate',
  'dedup.delete.done.one': '1 immagine eliminata',
  'dedup.delete.confirm.title': 'Eliminare le schermate duplicate?',
  'dedup.delete.confirm.message':
    'Queste {count} immagini e le relative schede (categorie, didascalia, note, annotazioni) verranno eliminate. L’operazione non può essere annullata.',
  'dedup.delete.confirm.message.one':
    'Questa immagine e la relativa scheda (categorie, didascalia, note, annotazioni) verranno eliminate. L’operazione non può essere annullata.',
  'dedup.delete.confirm.more': '…e altre {count}',
  'dedup.delete.confirm.ok': 'Elimina',
};

export default dedup;

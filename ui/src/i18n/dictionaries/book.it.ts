// Italian texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Note per il controesame',
  'gen.cross.empty': '(nessuna nota per il controesame)',
  'gen.cross.suffix': 'Controesame',
};

export default book;

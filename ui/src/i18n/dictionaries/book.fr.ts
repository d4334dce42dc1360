// French texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Notes de contre-interrogatoire',
  'gen.cross.empty': '(aucune note de contre-interrogatoire)',
  'gen.cross.suffix': 'Contre-interrogatoire',
};

export default book;

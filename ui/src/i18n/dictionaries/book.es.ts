// Spanish texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Objeciones a la prueba',
  'gen.cross.empty': '(todavía no hay objeciones)',
  'gen.cross.suffix': 'Objeciones',
};

export default book;

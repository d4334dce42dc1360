// Portuguese texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Impugnações às provas',
  'gen.cross.empty': '(ainda não há impugnações)',
  'gen.cross.suffix': 'Impugnações',
};

export default book;

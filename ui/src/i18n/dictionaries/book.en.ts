// English texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Cross-examination notes',
  'gen.cross.empty': '(no cross-examination notes yet)',
  'gen.cross.suffix': 'Cross-examination',
};

export default book;

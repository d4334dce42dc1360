// Russian texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Замечания по доказательствам',
  'gen.cross.empty': '(замечаний по доказательствам пока нет)',
  'gen.cross.suffix': 'Замечания по доказательствам',
};

export default book;
